#pragma once
#include <cstddef>
#include <functional>

namespace zivaro::plateforme {

// Runs `travail` on a new thread with a stack of `taillePile` bytes and waits for it.
// False when the thread cannot be created.
bool executerSurFilDedie(std::size_t taillePile, const std::function<void()>& travail);

}  // namespace zivaro::plateforme
