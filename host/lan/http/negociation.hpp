#pragma once
#include <string_view>

namespace zivaro::lan {

// Whether an Accept-Encoding field value accepts gzip: "gzip" (or its alias "x-gzip")
// with a weight above zero, or else "*" with one; "gzip;q=0" refuses it whatever "*" says.
// No field at all accepts nothing but the identity. A weight that is not a number of the
// grammar counts as zero.
bool accepteGzip(std::string_view acceptEncoding);

// Whether an If-None-Match field value matches `etiquette` (an entity tag as sent in
// ETag): "*" matches, else any tag of the list compared the weak way (W/ ignored on both
// sides). A list that stops following the grammar matches no further.
bool etiquetteCorrespond(std::string_view ifNoneMatch, std::string_view etiquette);

}  // namespace zivaro::lan
