/*
 * Tests how TableCommandes validates calls and reports errors. A parameterized fixture registers
 * two commands whose handlers only count their calls; each Refus case makes a bad call, checks the
 * exact error text and checks that the counter stayed at zero, proving the rejection came before
 * any handler ran. Two more tests cover the accepted port bounds and how handler exceptions are
 * reported.
 */
#include <gtest/gtest.h>

#include "pont/table_commandes.hpp"

namespace zivaro {
namespace {

// nom becomes the test name suffix, so each must be unique and use only letters, digits and
// underscores.
struct Cas {
  const char* nom;
  const char* commande;
  const char* args;
  const char* erreur;
};

class TableCommandesTest : public ::testing::TestWithParam<Cas> {
 protected:
  // The declared order decides which failure is reported, since appeler stops at the first invalid
  // argument.
  TableCommandesTest() {
    table.ajouter({"enregistrer_fichier_local",
                   {{"dossierApp", TypeArgument::Chaine},
                    {"nomFichier", TypeArgument::Chaine},
                    {"contenuBase64", TypeArgument::Chaine},
                    {"ouvrirApres", TypeArgument::Booleen}},
                   [this](const nlohmann::json&) {
                     ++appels;
                     return nlohmann::json("/chemin");
                   }});
    table.ajouter({"demarrer_serveur_wifi",
                   {{"port", TypeArgument::Port}, {"snapshotJson", TypeArgument::Chaine}},
                   [this](const nlohmann::json& a) {
                     ++appels;
                     // Echoes the port so the bounds test can see the value reached the handler
                     // unchanged.
                     return nlohmann::json(a["port"]);
                   }});
  }
  TableCommandes table;
  int appels = 0;
};

TEST_P(TableCommandesTest, RefuseAvantToutGestionnaire) {
  const Cas& c = GetParam();
  // args is parsed from text so cases can hold raw JSON such as null, floats and out-of-range
  // numbers.
  Reponse r = table.appeler(c.commande, nlohmann::json::parse(c.args));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.erreur, c.erreur);
  EXPECT_EQ(appels, 0);
}

// Cases: a name one letter off; for the file command a missing boolean, the boolean as a string,
// and a number and a null where strings are due; for the wifi command 65536 and -1 out of range,
// 80.5 and "80" of the wrong type, and an array instead of an args object. Arguments declared
// before the bad one are kept valid so the named key is the first to fail.
INSTANTIATE_TEST_SUITE_P(
    Refus, TableCommandesTest,
    ::testing::Values(
        Cas{"commande_inconnue", "enregistrer_fichier_locale", "{}", "Commande inconnue : enregistrer_fichier_locale"},
        Cas{"booleen_manquant", "enregistrer_fichier_local",
            R"({"dossierApp":"a","nomFichier":"b","contenuBase64":""})",
            "Commande enregistrer_fichier_local : argument « ouvrirApres » invalide (argument manquant)"},
        Cas{"booleen_en_chaine", "enregistrer_fichier_local",
            R"({"dossierApp":"a","nomFichier":"b","contenuBase64":"","ouvrirApres":"true"})",
            "Commande enregistrer_fichier_local : argument « ouvrirApres » invalide (un booléen est attendu)"},
        Cas{"chaine_en_nombre", "enregistrer_fichier_local",
            R"({"dossierApp":1,"nomFichier":"b","contenuBase64":"","ouvrirApres":true})",
            "Commande enregistrer_fichier_local : argument « dossierApp » invalide (une chaîne est attendue)"},
        Cas{"chaine_nulle", "enregistrer_fichier_local",
            R"({"dossierApp":"a","nomFichier":null,"contenuBase64":"","ouvrirApres":true})",
            "Commande enregistrer_fichier_local : argument « nomFichier » invalide (une chaîne est attendue)"},
        Cas{"port_trop_grand", "demarrer_serveur_wifi", R"({"port":65536,"snapshotJson":""})",
            "Commande demarrer_serveur_wifi : argument « port » invalide (entier hors de 0 à 65535)"},
        Cas{"port_negatif", "demarrer_serveur_wifi", R"({"port":-1,"snapshotJson":""})",
            "Commande demarrer_serveur_wifi : argument « port » invalide (entier hors de 0 à 65535)"},
        Cas{"port_decimal", "demarrer_serveur_wifi", R"({"port":80.5,"snapshotJson":""})",
            "Commande demarrer_serveur_wifi : argument « port » invalide (un entier de 0 à 65535 est attendu)"},
        Cas{"port_en_chaine", "demarrer_serveur_wifi", R"({"port":"80","snapshotJson":""})",
            "Commande demarrer_serveur_wifi : argument « port » invalide (un entier de 0 à 65535 est attendu)"},
        Cas{"arguments_non_objet", "demarrer_serveur_wifi", "[1,2]",
            "Commande demarrer_serveur_wifi : les arguments doivent être un objet JSON"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TableCommandesTest, AccepteLesBornesEtTransmetLeResultat) {
  // 0 and 65535 are the inclusive bounds of TypeArgument::Port.
  for (int port : {0, 65535}) {
    Reponse r = table.appeler("demarrer_serveur_wifi", {{"port", port}, {"snapshotJson", ""}});
    ASSERT_TRUE(r.ok) << r.erreur;
    EXPECT_EQ(r.resultat, port);
  }
  // Both accepted calls reached the handler.
  EXPECT_EQ(appels, 2);
}

// An ErreurCommande's text passes unchanged; any other std::exception gets the command name as a
// prefix.
TEST(TableCommandes, ErreurDuGestionnaireTransmiseTelleQuelle) {
  TableCommandes table;
  table.ajouter({"echoue", {}, [](const nlohmann::json&) -> nlohmann::json {
                   throw ErreurCommande("Écriture fichier impossible : disque plein");
                 }});
  table.ajouter({"plante", {}, [](const nlohmann::json&) -> nlohmann::json { throw std::runtime_error("oups"); }});
  EXPECT_EQ(table.appeler("echoue", nlohmann::json::object()).erreur, "Écriture fichier impossible : disque plein");
  EXPECT_EQ(table.appeler("plante", nlohmann::json::object()).erreur, "Commande plante impossible : oups");
}

}  // namespace
}  // namespace zivaro
