/*
 * Compresses a buffer with Brotli's one-shot encoder at maximum quality and the default window.
 */
#include "compression/brotli_encodeur.hpp"

#include <cstdint>
#include <stdexcept>

#include <brotli/encode.h>

namespace zivaro::compression {

std::string compresserBrotli(std::string_view brut) {
  // The buffer is sized to the library's worst-case bound plus slack so the single call has room;
  // it is trimmed to the written size afterwards.
  std::string sortie(BrotliEncoderMaxCompressedSize(brut.size()) + 16, '\0');
  std::size_t taille = sortie.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, brut.size(),
                             reinterpret_cast<const std::uint8_t*>(brut.data()), &taille,
                             reinterpret_cast<std::uint8_t*>(sortie.data()))) {
    throw std::runtime_error("compression Brotli impossible");
  }
  sortie.resize(taille);
  return sortie;
}

}  // namespace zivaro::compression
