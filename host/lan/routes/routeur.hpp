#pragma once
#include <functional>

#include "http/reponse_http.hpp"
#include "http/requete_http.hpp"
#include "routes/fichiers_interface.hpp"
#include "routes/routes.hpp"

namespace zivaro::lan {

// Runs an API route with the state lock held, on the context of that moment.
using SousVerrou = std::function<Reponse(const std::function<Reponse(Contexte&)>&)>;

// The routing table: OPTIONS is answered 204 whatever the path, the API routes run
// through `sousVerrou` (refused first, 403, when a browser names another origin, and 415
// when a route that reads a body is not sent JSON), other GET and HEAD requests are file
// requests (no lock), and any other method is answered 405. The answer is then gzip-compressed as the request
// accepts (compresserReponse), outside the lock.
Reponse router(Requete& requete, const FichiersInterface& fichiers, const SousVerrou& sousVerrou);

}  // namespace zivaro::lan
