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

// Whether a Content-Type field value names JSON: the media type "application/json", ASCII
// case ignored, whatever its parameters. A page of another site can send a form or plain
// text without asking the browser's leave first, but not JSON.
bool corpsJsonDeclare(std::string_view contentType);

// Whether an Origin field value is the server's own origin for the Host it was reached
// by ("http://" + host, ASCII case ignored). No Origin at all (a device's own reads, a
// client that is not a browser) passes; "null" and every other origin do not.
bool origineAutorisee(std::string_view origine, std::string_view hote);

}  // namespace zivaro::lan
