/*
 * Builds the component in one pass over the name; each character is either added whole, replaced
 * by one '_', or ends the walk.
 */
#include "foundation/SafePath.h"

#include "text/CodePage.h"

std::string SafePathComponent(const char* name) {
    std::string out;
    if (name) {
        for (const char* p = name; *p;) {
            if (IsDBCSLeadByte(*p)) {
                if (p[1] == '\0')
                    break; // half a character: dropped
                if (out.size() + 2 > SAFE_PATH_COMPONENT_MAX)
                    break;
                out += p[0];
                out += p[1];
                p += 2;
                continue;
            }
            if (out.size() + 1 > SAFE_PATH_COMPONENT_MAX)
                break;
            // Made unsigned so that bytes from 0x80 up do not compare as negative and count as
            // control characters.
            const auto c = static_cast<unsigned char>(*p);
            // The dot test looks at the output so far: "..." becomes "._.".
            if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
                out += '_';
            else if (c == '.' && !out.empty() && out.back() == '.')
                out += '_';
            else
                out += static_cast<char>(c);
            ++p;
        }
    }
    if (out.empty() || out == ".")
        return "_";
    return out;
}
