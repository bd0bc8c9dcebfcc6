#pragma once
#include <cstddef>

#include "http/reponse_http.hpp"

namespace zivaro::lan {

// Smaller answers gain less from gzip than its header and trailer cost them.
inline constexpr std::size_t tailleCompressionMin = 1024;

// A 200 answer built per request (JSON or HTML), not yet encoded and at least
// tailleCompressionMin bytes long, is marked as depending on Accept-Encoding and, when
// the client accepts gzip, travels gzip-compressed.
void compresserReponse(Reponse& reponse, bool gzipAccepte);

}  // namespace zivaro::lan
