#pragma once
// For the programs that open the screen, built with the leak checker: the
// system's message bus library, which SDL loads for the input method, keeps
// a connection's buffers for the life of the process and leaves nothing to
// free them. The checker is told of that one library, and of nothing of
// ours. Include this once, in the program's main source file.
// gcc says it builds with the address checker by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define BRISEL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRISEL_LEAK_CHECKED 1
#endif
#endif
#if defined(BRISEL_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
