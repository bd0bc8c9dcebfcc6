/*
 * `WifiRuntime` owns the shared Wi-Fi state `etat_`, guarded by `verrou_`, together with the HTTP
 * server, the login rate limiter and the state file. Server requests reach `traiter`, which runs
 * each API route under the lock on a `Contexte` holding the state, the time and the persist
 * callback. Bridge commands take the same lock. `demarrer` applies the snapshot, reads the state
 * file and replays its queued writes, then resets the change log before opening the server.
 * `persister` and `texteStatut` take no lock, so their callers must already hold `verrou_`.
 */
#include "runtime/wifi_runtime.hpp"

#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

#include "etat/echange_donnees.hpp"
#include "etat/fichier_etat.hpp"
#include "etat/jeton_session.hpp"
#include "etat/sessions.hpp"
#include "identite.hpp"
#include "routes/routeur.hpp"
#include "transport/erreur_lan.hpp"
#include "transport/serveur_http.hpp"

namespace zivaro::lan {

WifiRuntime::WifiRuntime(const assets::TableAssets& assets, std::filesystem::path dossierDonnees, OptionsWifi options)
    : fichiers_(assets),
      dossierDonnees_(std::move(dossierDonnees)),
      options_(std::move(options)),
      persisterRappel_([this] { persister(); }),
      instance_(nouveauJeton().substr(0, 16)),
      serveur_(std::make_unique<ServeurHttp>([this](Requete& r) { return traiter(r); }, options_.connexions,
                                             options_.horlogeConnexions)) {
  // The change log is sized from `options_.changementsGardes`.
  etat_.changements = JournalChangements(options_.changementsGardes);
}

WifiRuntime::~WifiRuntime() {
  // The running flag is cleared before the server is destroyed, so the server stops before the
  // rest of the object goes away.
  actif_ = false;
  serveur_.reset();
}

std::filesystem::path WifiRuntime::cheminEtat() {
  std::lock_guard verrou(verrou_);
  return cheminFichierEtat(dossierDonnees_, etat_.identifiant_paquet);
}

void WifiRuntime::persister() {
  // No lock is taken here: routes call this through `persisterRappel_` under `traiter`'s lock, and
  // the commands below call it under their own lock.
  const auto chemin = cheminFichierEtat(dossierDonnees_, etat_.identifiant_paquet);
  try {
    ecrireFichierEtat(chemin, texteFichierEtat(etat_));
  } catch (const std::system_error& e) {
    // The state in memory stays authoritative: the request or command goes on.
    std::cerr << "ZIVARO : état du partage Wi-Fi non enregistré (" << chemin.string() << ") : " << e.what()
              << std::endl;
  }
}

std::string WifiRuntime::texteStatut() {
  const bool enMarche = actif_.load();
  // The status reads `etat_` without locking, so every caller here holds `verrou_`. `url_base` is
  // empty while the server is stopped.
  return texteJson({{"actif", enMarche},
                    {"ip", etat_.ip},
                    {"port", etat_.port},
                    {"url_base", enMarche ? "http://" + etat_.ip + ":" + std::to_string(etat_.port) : std::string()},
                    {"sessions", sessionsActives(etat_.sessions, options_.horloge())},
                    {"revision", etat_.revision}});
}

std::string WifiRuntime::demarrer(std::uint16_t port, const std::string& snapshotJson) {
  // An unreadable snapshot is skipped rather than thrown, so the state file is still read.
  // `majSnapshot`, by contrast, refuses bad JSON.
  nlohmann::json lu = nlohmann::json::parse(snapshotJson, nullptr, false);
  std::optional<SnapshotPrepare> snapshot;
  if (!lu.is_discarded()) snapshot = preparerSnapshot(std::move(lu));
  {
    std::lock_guard verrou(verrou_);
    if (snapshot) appliquerSnapshot(etat_, *snapshot);
    // The queue is restored from the file only on the first start; later starts read the file
    // without restoring it.
    const bool restaurerQueue = !etatFichierLu_;
    etatFichierLu_ = true;
    if (lireFichierEtat(etat_, cheminFichierEtat(dossierDonnees_, etat_.identifiant_paquet), options_.horloge(),
                        restaurerQueue)) {
      for (const auto& mutation : etat_.mutations) rejouerMutation(etat_, mutation);
    }
    // The file may have raised the revision and replayed writes, neither in the change
    // log: changes are given from here on. The log itself is never written to the file.
    etat_.changements.reinitialiser(etat_.revision);
  }
  // When the server is already running, the status is returned and `port` is ignored.
  if (actif_.load()) {
    std::lock_guard verrou(verrou_);
    return texteStatut();
  }
  // The port is opened outside the lock. A port of 0 asks for `identite::portWifiParDefaut`, and
  // the port actually bound is stored.
  const std::uint16_t lie = serveur_->ouvrir(port == 0 ? identite::portWifiParDefaut : port);
  const std::string ip = adresseLocale(options_.sondes);
  {
    std::lock_guard verrou(verrou_);
    etat_.ip = ip;
    etat_.port = lie;
  }
  // The flag is set before `lancer`, so requests served at once already see the server as active.
  actif_ = true;
  serveur_->lancer();
  std::lock_guard verrou(verrou_);
  return texteStatut();
}

void WifiRuntime::arreter() {
  actif_ = false;
  serveur_->fermer();
}

void WifiRuntime::horlogeAvancee() { serveur_->reveiller(); }

Reponse WifiRuntime::traiter(Requete& r) {
  // The lock is held for the whole route, and the time is read once per request.
  return router(r, fichiers_, [this](const std::function<Reponse(Contexte&)>& route) {
    std::lock_guard verrou(verrou_);
    Contexte ctx{etat_, options_.horloge(), persisterRappel_, limiteur_, instance_};
    return route(ctx);
  });
}

std::string WifiRuntime::etatServeur() {
  std::lock_guard verrou(verrou_);
  return texteStatut();
}

std::string WifiRuntime::majSnapshot(const std::string& snapshotJson) {
  nlohmann::json snapshot;
  try {
    snapshot = nlohmann::json::parse(snapshotJson);
  } catch (const nlohmann::json::parse_error& e) {
    // Bad JSON becomes `ErreurLan`, which `traduit` turns into the command's error text.
    throw ErreurLan(std::string("Snapshot JSON invalide : ") + e.what());
  }
  SnapshotPrepare prepare = preparerSnapshot(std::move(snapshot));
  std::lock_guard verrou(verrou_);
  appliquerSnapshot(etat_, prepare);
  return texteJson({{"ok", true}, {"revision", etat_.revision}});
}

std::string WifiRuntime::tirerMutations() {
  std::lock_guard verrou(verrou_);
  // The state is persisted only when the queue held something, so pulling an empty queue writes
  // nothing.
  const bool avaitQueue = !etat_.mutations.empty();
  std::string resultat = texteJson(lan::tirerMutations(etat_, options_.horloge()));
  // The file holds the queue: once pulled, the writes must not come back at a restart.
  if (avaitQueue) persister();
  return resultat;
}

void WifiRuntime::revoquerSession(const std::string& token) {
  std::lock_guard verrou(verrou_);
  // Revocation is persisted at once, under the lock.
  revoquerJeton(etat_, token);
  persister();
}

}  // namespace zivaro::lan
