/*
 * Saves and restores the part of the LAN state that must outlive the process: accepted operation
 * ids, the revision, sessions, per-session ids and the queued writes. texteFichierEtat builds the
 * text from the state, ecrireFichierEtat writes it through a private temporary file and a rename,
 * and lireFichierEtat reads it back. On reading, sessions are restored before the per-session ids,
 * which are kept only for the tokens of the sessions restored.
 */
#include "etat/fichier_etat.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "fichiers/nom_fichier.hpp"
#include "http/reponse_http.hpp"
#include "plateforme/fichier_sortie.hpp"

namespace zivaro::lan {

std::filesystem::path cheminFichierEtat(const std::filesystem::path& dossierDonnees,
                                        const std::string& identifiantPaquet) {
  // An empty path means no state file, and both the write and the read then do nothing.
  if (dossierDonnees.empty()) return {};
  return dossierDonnees / "ZIVARO" / fichiers::nettoyerNomFichier(identifiantPaquet, "com.zivaro.app") /
         "wifi_state.json";
}

std::string texteFichierEtat(const EtatWifi& etat) {
  nlohmann::json ops = nlohmann::json::array();
  for (const auto& op : etat.applied_op_uuids.ids()) ops.push_back(op);
  std::string texte = "{\"applied_op_uuids\":" + texteJson(ops);
  texte += ",\"revision\":" + std::to_string(etat.revision);
  texte += ",\"sessions\":" + texteJson(etat.sessions);
  texte += ",\"op_uuids_sessions\":" + texteJson(etat.op_uuids_sessions.versJson());
  texte += ",\"mutations\":" + texteJson(etat.mutations);
  texte += '}';
  return texte;
}

void ecrireFichierEtat(const std::filesystem::path& chemin, const std::string& texte) {
  if (chemin.empty()) return;
  // Sessions' tokens sign a device in: folder and file are their owner's alone from their
  // creation, and the rename keeps the file's mode.
  plateforme::creerDossiersPrives(chemin.parent_path());
  // The temporary file sits next to the target, so the rename stays within one folder.
  std::filesystem::path temporaire = chemin;
  temporaire += ".tmp";
  try {
    std::filesystem::remove(temporaire);  // left by an interrupted write, with whatever mode it had
    auto fichier = plateforme::FichierSortie::creerPrive(temporaire);
    fichier.ecrire(texte);
    fichier.fermer();
    std::filesystem::rename(temporaire, chemin);
  } catch (...) {
    // The error_code overload keeps this cleanup from throwing over the original exception, which
    // is then rethrown.
    std::error_code ignore;
    std::filesystem::remove(temporaire, ignore);
    throw;
  }
}

bool lireFichierEtat(EtatWifi& etat, const std::filesystem::path& chemin, std::uint64_t maintenant,
                     bool restaurerQueue) {
  if (chemin.empty()) return false;
  std::ifstream entree(chemin, std::ios::binary);
  if (!entree) return false;
  const std::string texte{std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
  // Parsing without exceptions yields a discarded value for invalid text; that value is not an
  // object, so the state is left untouched.
  const nlohmann::json fichier = nlohmann::json::parse(texte, nullptr, false);
  if (!fichier.is_object()) return false;

  if (auto it = fichier.find("sessions"); it != fichier.end() && it->is_array()) {
    std::vector<Session> sessions;
    for (const auto& s : *it) {
      Session session(s);
      if (session.estObjet() && !session.revoquee() && !sessionExpiree(session, maintenant)) {
        sessions.push_back(std::move(session));
      }
    }
    etat.sessions = std::move(sessions);
  }
  if (auto it = fichier.find("op_uuids_sessions"); it != fichier.end()) {
    // This runs after etat.sessions is set, because remplacer filters the ids by those sessions.
    etat.op_uuids_sessions.remplacer(*it, etat.sessions);
  }
  if (auto it = fichier.find("applied_op_uuids"); it != fichier.end() && it->is_array()) {
    std::vector<std::string> ops;
    for (const auto& op : *it) {
      if (op.is_string()) ops.push_back(op.get<std::string>());
    }
    etat.applied_op_uuids.remplacer(ops);
  }
  std::uint64_t revision = 0;
  // The revision only rises. With the state at 5, a file holding 3 leaves 5, while a file holding
  // 9 sets 9.
  if (entierPositif(fichier, "revision", revision) && revision > etat.revision) etat.revision = revision;

  // By this point sessions, ids and the revision may already be applied, so false means only that
  // the queue was not restored.
  if (!restaurerQueue) return false;
  auto it = fichier.find("mutations");
  if (it == fichier.end() || !it->is_array()) return false;
  // The queue is replaced only when the file holds an array; entries that are not objects are
  // dropped.
  etat.mutations.clear();
  for (const auto& m : *it) {
    if (m.is_object()) etat.mutations.push_back(m);
  }
  return true;
}

}  // namespace zivaro::lan
