// Serves a LAN server for the benchmark: a static file (also written to disk for nginx),
// five tables of N records, and a principal that pulls and republishes every 2 s.
// Prints one JSON line (port, token, snapshot figures, the principal's publication of one
// changed record and a device's read of that change), then serves until stdin closes.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "compression/brotli_encodeur.hpp"
#include "runtime/wifi_runtime.hpp"

namespace {

using namespace zivaro;
using Horloge = std::chrono::steady_clock;

std::string fichierStatique() {
  std::string js;
  for (int i = 0; js.size() < 24 * 1024; ++i) {
    js += "export function f" + std::to_string(i) + "(a, b) { return a * " + std::to_string(i) + " + b; }\n";
  }
  return js;
}

nlohmann::json snapshot(int parTable) {
  nlohmann::json tables = nlohmann::json::object();
  for (const char* nom : {"projets_freelance", "offres_services_dev", "hebergements_domaines", "clients_pme_dev",
                          "caisse_freelance_dev"}) {
    auto& liste = tables[nom] = nlohmann::json::array();
    for (int i = 0; i < parTable; ++i) {
      liste.push_back({{"id", "r" + std::to_string(i)},
                       {"nom", "Enregistrement " + std::to_string(i)},
                       {"client", "Client numéro " + std::to_string(i % 97)},
                       {"montant", 150000 + i},
                       {"statut", "En cours"},
                       {"date", "13/12/2026"},
                       {"notes", "Une note de quelques mots pour donner du volume à la fiche."},
                       {"version_enregistrement", 1},
                       {"op_uuid", "00000000-0000-4000-8000-" + std::to_string(100000000000 + i)},
                       {"cree_le", "2026-12-13T01:45:10.123Z"},
                       {"modifie_le", "2026-12-13T01:45:10.123Z"}});
    }
  }
  return {{"app_nom", "ZIVARO Orbelle Pro"},
          {"app_version", "1.0.1"},
          {"identifiant_paquet", "com.zivaro.orbelle.banc"},
          {"structure", {{"nomOrganisme", "Atelier Sud"}}},
          {"comptes",
           {{{"id", "c1"},
             {"identifiant", "banc"},
             {"role", "gestionnaire"},
             {"actif", true},
             {"sel_hex", "00"},
             {"pin_hash_hex", "pin"},
             {"mot_de_passe_hash_hex", "mdp"}}}},
          {"invitations", nlohmann::json::array()},
          {"tables", tables},
          {"tombstones", nlohmann::json::array()}};
}

double ms(Horloge::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The principal's publication of one changed record of the register `clients_pme_dev`.
std::string publicationUnChangement(int numero) {
  nlohmann::json record = {{"id", "r" + std::to_string(numero)},
                           {"nom", "Enregistrement modifié " + std::to_string(numero)},
                           {"client", "Client numéro " + std::to_string(numero % 97)},
                           {"montant", 175000 + numero},
                           {"statut", "Terminé"},
                           {"date", "14/12/2026"},
                           {"notes", "Une note de quelques mots pour donner du volume à la fiche."},
                           {"version_enregistrement", 2},
                           {"op_uuid", "00000000-0000-4000-8000-" + std::to_string(200000000000 + numero)},
                           {"cree_le", "2026-12-13T01:45:10.123Z"},
                           {"modifie_le", "2026-12-14T09:12:45.678Z"}};
  return nlohmann::json({{"changements", {{{"table", "clients_pme_dev"}, {"id", record["id"]}, {"record", record}}}}})
      .dump();
}

// The "curseur" member of a snapshot answer, found without parsing the whole answer.
std::string curseurDe(const std::string& corps) {
  const std::string cle = "\"curseur\":\"";
  const auto debut = corps.find(cle) + cle.size();
  return corps.substr(debut, corps.find('"', debut) - debut);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: serveur_banc <dossier-nginx> <dossier-donnees> <enregistrements-par-table>\n";
    return 2;
  }
  const std::filesystem::path dossierNginx = argv[1];
  const int parTable = std::stoi(argv[3]);

  const std::string js = fichierStatique();
  std::filesystem::create_directories(dossierNginx / "assets");
  std::ofstream(dossierNginx / "assets" / "app.js", std::ios::binary) << js;
  const std::string index = "<!doctype html><html><head><title>Z</title></head><body></body></html>";
  const std::string jsBr = compression::compresserBrotli(js), indexBr = compression::compresserBrotli(index);
  const std::vector<assets::Entree> entrees{
      {"/assets/app.js", reinterpret_cast<const unsigned char*>(jsBr.data()), jsBr.size()},
      {"/index.html", reinterpret_cast<const unsigned char*>(indexBr.data()), indexBr.size()}};
  const assets::TableAssets table(entrees);

  lan::OptionsWifi options;
  options.sondes = {{"127.0.0.1", 9}};
  lan::WifiRuntime wifi(table, argv[2], options);

  const std::string texte = snapshot(parTable).dump();
  const auto t0 = Horloge::now();
  const auto statut = nlohmann::json::parse(wifi.demarrer(0, texte));
  const auto t1 = Horloge::now();
  wifi.majSnapshot(texte);
  const auto t2 = Horloge::now();

  std::string jeton;
  {
    // Signed in through the router itself: only the measured routes go over the network.
    lan::Requete r;
    r.methode = "POST";
    r.chemin = "/api/wifi/login";
    r.typeContenu = "application/json";
    r.corps = R"({"identifiant":"banc","pin_hash_hex":"pin","mot_de_passe_hash_hex":"mdp"})";
    r.adresseDistante = "127.0.0.1";
    jeton = nlohmann::json::parse(wifi.traiter(r).corps)["token"];
  }
  // The snapshot answer built in-process, without the network: what the lock is held for.
  lan::Requete lecture;
  lecture.methode = "GET";
  lecture.chemin = "/api/wifi/snapshot";
  lecture.jeton = jeton;
  const auto t3 = Horloge::now();
  const auto reponse = wifi.traiter(lecture);
  const auto t4 = Horloge::now();

  // The principal publishes one changed record at a time (the host's whole command: parse,
  // prepare, apply under the lock), each a different record spread over the table.
  constexpr int publications = 50;
  double publicationTotal = 0;
  std::uint64_t revision = 0;
  for (int i = 0; i < publications; ++i) {
    const std::string changement = publicationUnChangement(i * parTable / publications);
    const auto debut = Horloge::now();
    const std::string resultat = wifi.majSnapshot(changement);
    publicationTotal += ms(Horloge::now() - debut);
    revision = nlohmann::json::parse(resultat)["revision"];
  }
  // A device that held the state before the last publication reads the one change.
  const std::string curseur = curseurDe(reponse.corps);
  lan::Requete delta = lecture;
  delta.requete = "depuis=" + curseur.substr(0, curseur.rfind('.') + 1) + std::to_string(revision - 1);
  const auto t5 = Horloge::now();
  const auto changements = wifi.traiter(delta);
  const auto t6 = Horloge::now();
  delta.accepteEncodage = "gzip";
  const auto changementsGzip = wifi.traiter(delta);

  std::cout << nlohmann::json({{"port", statut["port"]},
                               {"reponse_snapshot_ms", ms(t4 - t3)},
                               {"octets_reponse", reponse.corps.size()},
                               {"jeton", jeton},
                               {"octets_snapshot", texte.size()},
                               {"demarrage_ms", ms(t1 - t0)},
                               {"maj_snapshot_ms", ms(t2 - t1)},
                               {"publication_un_changement_ms", publicationTotal / publications},
                               {"reponse_changements_ms", ms(t6 - t5)},
                               {"octets_changements", changements.corps.size()},
                               {"octets_changements_gzip", changementsGzip.corps.size()}})
                   .dump()
            << std::endl;

  // The principal's cycle: pull, then publish a fresh snapshot, every 2 s.
  std::atomic<bool> fin{false};
  std::thread principal([&] {
    double total = 0;
    int cycles = 0;
    while (!fin.load()) {
      for (int i = 0; i < 20 && !fin.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (fin.load()) break;
      wifi.tirerMutations();
      const auto debut = Horloge::now();
      wifi.majSnapshot(texte);
      total += ms(Horloge::now() - debut);
      ++cycles;
    }
    if (cycles) std::cerr << "cycles du principal : " << cycles << ", maj_snapshot moyen " << total / cycles << " ms\n";
  });
  std::string ligne;
  while (std::getline(std::cin, ligne)) {
  }
  fin = true;
  principal.join();
  return 0;
}
