/*
 * Wraps zlib to produce and check single gzip members. Both directions feed input in slices of at
 * most uInt's maximum because zlib's counters are uInt, with restant tracking what is not yet
 * handed over. Compression writes straight into a string that doubles when full; decompression
 * appends from a fixed 64 KiB buffer.
 */
#include "compression/gzip.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include <zlib.h>

namespace zivaro::compression {
namespace {

// zlib counts in uInt: a larger input goes in slices.
constexpr std::size_t tranche = std::numeric_limits<uInt>::max();
constexpr int bitsFenetreGzip = 15 + 16;  // a gzip header and trailer around the deflate stream

}  // namespace

std::string compresserGzip(std::string_view brut, int niveau) {
  z_stream flux{};
  // 8 is zlib's default memory level.
  if (deflateInit2(&flux, niveau, Z_DEFLATED, bitsFenetreGzip, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("compression gzip impossible");
  }
  // The starting size is the bound for one slice plus margin; bigger output is handled by doubling
  // below.
  std::string sortie(deflateBound(&flux, static_cast<uLong>(std::min(brut.size(), tranche))) + 32, '\0');
  std::size_t produit = 0;
  int etat = Z_OK;
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(brut.data()));
  std::size_t restant = brut.size();
  while (etat != Z_STREAM_END) {
    // The next slice is loaded only once zlib has consumed the current one.
    if (flux.avail_in == 0 && restant > 0) {
      flux.avail_in = static_cast<uInt>(std::min(restant, tranche));
      restant -= flux.avail_in;
    }
    // A full buffer is doubled, so the number of reallocations grows only logarithmically with
    // output size.
    if (produit == sortie.size()) sortie.resize(sortie.size() * 2);
    flux.next_out = reinterpret_cast<Bytef*>(sortie.data() + produit);
    // The offered space is capped at uInt's maximum as well.
    flux.avail_out = static_cast<uInt>(std::min(sortie.size() - produit, tranche));
    const uInt avant = flux.avail_out;
    // Z_FINISH is sent only after the last slice is loaded. It can take several calls, each
    // returning Z_OK, until Z_STREAM_END ends the loop.
    etat = deflate(&flux, restant == 0 ? Z_FINISH : Z_NO_FLUSH);
    produit += avant - flux.avail_out;
    // Only Z_STREAM_ERROR is fatal here. Z_BUF_ERROR means no progress this call, and the loop
    // continues with fresh space or input.
    if (etat == Z_STREAM_ERROR) {
      deflateEnd(&flux);
      throw std::runtime_error("compression gzip impossible");
    }
  }
  deflateEnd(&flux);
  sortie.resize(produit);
  return sortie;
}

std::optional<std::string> decompresserGzip(std::string_view compresse) {
  z_stream flux{};
  if (inflateInit2(&flux, bitsFenetreGzip) != Z_OK) return std::nullopt;
  std::string sortie;
  std::array<char, 65536> tampon;
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compresse.data()));
  std::size_t restant = compresse.size();
  int etat = Z_OK;
  while (etat != Z_STREAM_END) {
    if (flux.avail_in == 0) {
      if (restant == 0) break;  // truncated
      flux.avail_in = static_cast<uInt>(std::min(restant, tranche));
      restant -= flux.avail_in;
    }
    flux.next_out = reinterpret_cast<Bytef*>(tampon.data());
    flux.avail_out = static_cast<uInt>(tampon.size());
    etat = inflate(&flux, Z_NO_FLUSH);
    // Z_DATA_ERROR, Z_NEED_DICT, Z_BUF_ERROR and the like stop the loop, leaving complet false.
    if (etat != Z_OK && etat != Z_STREAM_END) break;
    sortie.append(tampon.data(), tampon.size() - flux.avail_out);
  }
  // Bytes after the member are refused too: one member is all an answer carries.
  const bool complet = etat == Z_STREAM_END && flux.avail_in == 0 && restant == 0;
  inflateEnd(&flux);
  if (!complet) return std::nullopt;
  return sortie;
}

}  // namespace zivaro::compression
