/*
 * Inflates one whole Brotli stream into a string through the library's streaming decoder, writing
 * 64 KiB of output at a time.
 */
#include "compression/brotli.hpp"

#include <array>
#include <cstdint>
#include <memory>

#include <brotli/decode.h>

namespace zivaro::compression {
namespace {

using Decodeur = std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)>;

}  // namespace

std::optional<std::string> decompresserBrotli(std::string_view compresse) {
  // The unique_ptr with the destroy function frees the decoder state on every return path.
  Decodeur etat(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!etat) return std::nullopt;
  std::string sortie;
  std::array<std::uint8_t, 1 << 16> tampon{};
  const auto* entree = reinterpret_cast<const std::uint8_t*>(compresse.data());
  std::size_t restant = compresse.size();
  BrotliDecoderResult r = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  // The loop runs while the decoder reports its buffer full, appending what each pass wrote. A
  // truncated input ends with NEEDS_MORE_INPUT, and garbage ends with ERROR; both fail the check
  // below.
  while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::uint8_t* sortieCourante = tampon.data();
    std::size_t libre = tampon.size();
    r = BrotliDecoderDecompressStream(etat.get(), &restant, &entree, &libre, &sortieCourante, nullptr);
    sortie.append(reinterpret_cast<const char*>(tampon.data()), tampon.size() - libre);
  }
  if (r != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return sortie;
}

}  // namespace zivaro::compression
