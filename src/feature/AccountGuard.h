#pragma once
// The lock state of the account's security code, as the server last
// reported it. The security switch reads it.
//
// User-interface thread only.

// Set while the account's security code locks it.
extern bool g_bSecurityCodeSet;
