#pragma once
#include <string>
#include <string_view>

namespace zivaro::lan {

// The content security policy of the LAN server's answers: the page policy `politique`
// with `connect-src 'self'` in place of its own (a device talks only to the server that
// served it) and `frame-ancestors 'none'` (no other page may frame it). Every other
// directive is kept as written, so the LAN follows the page policy as it changes.
std::string politiqueLan(std::string_view politique);

}  // namespace zivaro::lan
