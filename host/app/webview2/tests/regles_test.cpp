// The window's rules, without WebView2: which addresses are the application's, where a
// navigation may go, what a request is answered and what a bridge message does.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "assets/table_assets.hpp"
#include "webview2/decisions.hpp"
#include "webview2/fermeture.hpp"
#include "webview2/messages_pont.hpp"
#include "webview2/origine.hpp"
#include "webview2/ressources_web.hpp"

namespace zivaro::webview2 {
namespace {

// A std::string copy of the origin, so cases can append to it.
const std::string origine(origineApplication);

TEST(Origine, SeulesLesAdressesDeLOrigineEnSont) {
  // After the prefix must come nothing, '/', '?' or '#', so the '.example' and ':8443' cases fail.
  // Scheme and host are compared case by case. An address that only contains the origin further
  // along fails, because starts_with looks at the start alone.
  const struct {
    std::string adresse;
    bool sur;
  } cas[] = {
      {origine, true},
      {origine + "/", true},
      {origine + "/assets/index.js", true},
      {origine + "?x=1", true},
      {origine + "#ancre", true},
      {origine + ".example/index.html", false},
      {origine + ":8443/index.html", false},
      {"http://orbelle.localhost/index.html", false},
      {"HTTPS://ORBELLE.LOCALHOST/index.html", false},
      {"https://evil.example/?" + origine, false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(surOrigine(c.adresse, origineApplication), c.sur) << c.adresse;
}

TEST(Origine, CheminDecodeSansRequeteNiFragment) {
  // Query and fragment are cut before decoding, and each valid %XX becomes one raw byte, so %C3%A9
  // yields the two UTF-8 bytes of é. Malformed escapes are copied through unchanged.
  const struct {
    std::string adresse;
    std::string chemin;
  } cas[] = {
      {origine, "/"},
      {origine + "/", "/"},
      {origine + "/index.html?v=2#haut", "/index.html"},
      {origine + "/icones/accueil%20bis.svg", "/icones/accueil bis.svg"},
      {origine + "/%C3%A9t%C3%A9", "/\xC3\xA9t\xC3\xA9"},
      {origine + "/%zz%4", "/%zz%4"},
  };
  for (const auto& c : cas) EXPECT_EQ(cheminDemande(c.adresse, origineApplication), c.chemin) << c.adresse;
}

TEST(Decisions, NavigationsEtNouvellesFenetres) {
  // In these cases the two rules differ only for the origin and about: pages: the view may
  // navigate to them but no new window opens. Allowed https links go outside in both cases.
  // Everything else is refused, the print address included.
  const struct {
    std::string adresse;
    Decision navigation;
    Decision fenetre;
  } cas[] = {
      {origine + "/index.html", Decision::Autoriser, Decision::Refuser},
      {"about:blank", Decision::Autoriser, Decision::Refuser},
      {"about:srcdoc", Decision::Autoriser, Decision::Refuser},
      {"https://wa.me/242061112233?text=Bonjour%20%26%20merci", Decision::OuvrirAuDehors, Decision::OuvrirAuDehors},
      {"https://zivaro.africa/aide", Decision::OuvrirAuDehors, Decision::OuvrirAuDehors},
      {"http://wa.me/242061112233", Decision::Refuser, Decision::Refuser},
      {"https://wa.me.evil.example/", Decision::Refuser, Decision::Refuser},
      {"https://evil.example/", Decision::Refuser, Decision::Refuser},
      {"file:///C:/Windows/win.ini", Decision::Refuser, Decision::Refuser},
      {"javascript:alert(1)", Decision::Refuser, Decision::Refuser},
      {std::string(adresseImpression), Decision::Refuser, Decision::Refuser},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(deciderNavigation(c.adresse), c.navigation) << c.adresse;
    EXPECT_EQ(deciderNouvelleFenetre(c.adresse), c.fenetre) << c.adresse;
  }
}

TEST(Decisions, LaVueDImpressionNeQuittePasSaPage) {
  // The print view accepts only its one address; even about:blank, which the main view allows, is
  // refused.
  EXPECT_EQ(deciderNavigationImpression(adresseImpression), Decision::Autoriser);
  for (const std::string& a :
       std::vector<std::string>{origine + "/index.html", std::string("about:blank"), std::string("https://wa.me/1")})
    EXPECT_EQ(deciderNavigationImpression(a), Decision::Refuser) << a;
}

TEST(Ressources, LesFichiersDeLaTableAvecLaPolitiqueDeLHote) {
  const auto& table = assets::tableAssets();
  const auto index = table.lire("/index.html");
  ASSERT_TRUE(index);
  // The entry document, a path missing from the table and the origin itself all show
  // the interface, as on Linux.
  for (const std::string& chemin : std::vector<std::string>{"/index.html", "/module/inconnu", "/", ""}) {
    // The empty suffix is the bare origin, which cheminDemande turns into "/".
    const ReponseWeb r = reponseAsset(table, origine + chemin);
    EXPECT_EQ(r.statut, 200) << chemin;
    EXPECT_EQ(r.corps, *index) << chemin;
    EXPECT_NE(r.entetes.find("Content-Type: text/html; charset=utf-8"), std::string::npos) << r.entetes;
  }
  // The query is dropped before the table lookup, so ?v=3 serves the plain file.
  const ReponseWeb icone = reponseAsset(table, origine + "/favicon.svg?v=3");
  EXPECT_EQ(icone.statut, 200);
  EXPECT_EQ(icone.corps, *table.lire("/favicon.svg"));
  const auto fichier = table.servir("/favicon.svg");
  // The expected headers are rebuilt the way reponseAsset joins them, so the comparison checks
  // order and separators exactly.
  std::string attendus;
  for (const auto& [nom, valeur] : assets::entetesReponse(*fichier))
    attendus += (attendus.empty() ? "" : "\r\n") + nom + ": " + valeur;
  EXPECT_EQ(icone.entetes, attendus);
  EXPECT_NE(icone.entetes.find("Content-Security-Policy: default-src"), std::string::npos);
}

TEST(Ressources, RienHorsDeLOrigine) {
  const auto& table = assets::tableAssets();
  // A prefix look-alike and the print address, which is another origin, both get 404.
  for (const std::string& a : std::vector<std::string>{
           "https://evil.example/index.html", origine + ".evil.example/index.html", std::string(adresseImpression)}) {
    const ReponseWeb r = reponseAsset(table, a);
    EXPECT_EQ(r.statut, 404) << a;
    EXPECT_TRUE(r.corps.empty()) << a;
  }
}

TEST(Ressources, LaPageDImpressionSeuleEtSansScript) {
  const std::string html = "<html><body>Facture</body></html>";
  const ReponseWeb page = reponseImpression(html, adresseImpression);
  EXPECT_EQ(page.statut, 200);
  EXPECT_EQ(page.corps, html);
  EXPECT_NE(page.entetes.find("Content-Security-Policy: default-src 'none'"), std::string::npos);
  // Any query makes the print address a different string, so it gets 404 too.
  for (const std::string& a : std::vector<std::string>{
           origine + "/index.html", std::string("https://evil.example/x.png"), std::string(adresseImpression) + "?x"}) {
    EXPECT_EQ(reponseImpression(html, a).statut, 404) << a;
  }
}

// Two commands, so both shapes of answer are covered: echo returns its string argument and refus
// always throws ErreurCommande.
TableCommandes tableEcho() {
  TableCommandes table;
  table.ajouter({"echo", {{"texte", TypeArgument::Chaine}}, [](const nlohmann::json& args) { return args["texte"]; }});
  // The -> nlohmann::json gives the lambda a return type even though it only throws.
  table.ajouter({"refus", {}, [](const nlohmann::json&) -> nlohmann::json { throw ErreurCommande("Refusé"); }});
  return table;
}

TEST(MessagesPont, UnAppelDeLOrigineEstReponduSousSonNumero) {
  const TableCommandes table = tableEcho();
  const std::string source = origine + "/index.html";
  const struct {
    std::string message;
    nlohmann::json reponse;
  } cas[] = {
      {R"({"id":7,"cmd":"echo","args":{"texte":"été & ^%"}})", {{"id", 7}, {"ok", true}, {"resultat", "été & ^%"}}},
      {R"({"id":8,"cmd":"refus"})", {{"id", 8}, {"ok", false}, {"erreur", "Refusé"}}},
      {R"({"id":9,"cmd":"inconnue","args":{}})", nullptr},
      {R"({"id":10,"cmd":"echo","args":{"texte":3}})", nullptr},
      {R"({"id":11,"cmd":42})", {{"id", 11}, {"ok", false}, {"erreur", "Appel invalide : nom de commande attendu"}}},
  };
  // Every call from the origin with a numeric id is answered under that id, whether it succeeds or
  // fails.
  for (const auto& c : cas) {
    const ActionMessage a = traiterMessage(table, source, c.message);
    ASSERT_EQ(a.genre, ActionMessage::Genre::Repondre) << c.message;
    const auto reponse = nlohmann::json::parse(a.reponse);
    // A null expected reply marks an error whose exact text comes from the table; the test checks
    // only that the text names the command.
    if (c.reponse.is_null()) {
      // Refused by the command table before any handler: its error names the command.
      EXPECT_EQ(reponse["ok"], false) << a.reponse;
      EXPECT_NE(reponse["erreur"].get<std::string>().find(nlohmann::json::parse(c.message)["cmd"].get<std::string>()),
                std::string::npos)
          << a.reponse;
    } else {
      EXPECT_EQ(reponse, c.reponse);
    }
  }
}

TEST(MessagesPont, RienPourUneAutreOrigineNiUnMessageQuiNEstPasUnAppel) {
  const TableCommandes table = tableEcho();
  const std::string appel = R"({"id":1,"cmd":"echo","args":{"texte":"x"}})";
  // Wrong sources, the print page and about:blank included, and messages that are not calls are
  // dropped without any answer. Messages that are not calls here are non-JSON, an array, a missing
  // id or a string id. By contrast, case 11 above, which has a numeric id, is answered with an
  // error.
  const struct {
    std::string source;
    std::string message;
  } cas[] = {
      {"https://evil.example/", appel},
      {origine + ".evil.example/", appel},
      {std::string(adresseImpression), appel},
      {"about:blank", appel},
      {origine + "/", "pas du JSON"},
      {origine + "/", "[1,2]"},
      {origine + "/", R"({"cmd":"echo","args":{"texte":"x"}})"},
      {origine + "/", R"({"id":"1","cmd":"echo","args":{"texte":"x"}})"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(traiterMessage(table, c.source, c.message).genre, ActionMessage::Genre::Ignorer)
        << c.source << " " << c.message;
}

TEST(MessagesPont, LaFinDesDerniersTravaux) {
  const TableCommandes table = tableEcho();
  // Both values end the wait: false means no page script took the request.
  for (const std::string& m : std::vector<std::string>{R"({"fermeture":true})", R"({"fermeture":false})"})
    EXPECT_EQ(traiterMessage(table, origine + "/index.html", m).genre, ActionMessage::Genre::FermeturePrete);
  // The closing message is honoured only from the origin.
  EXPECT_EQ(traiterMessage(table, "https://evil.example/", R"({"fermeture":true})").genre,
            ActionMessage::Genre::Ignorer);
}

TEST(Fermeture, SansTravailLaFenetreSeFermeAussitot) {
  Fermeture f;
  // With no work pending, the first request closes at once. A second request asks for nothing, and
  // neither a page answer nor the timeout reports anything afterwards.
  EXPECT_EQ(f.demander(false), Fermeture::Suite::Fermer);
  EXPECT_EQ(f.demander(false), Fermeture::Suite::Rien);
  EXPECT_FALSE(f.pageTerminee());
  EXPECT_FALSE(f.delaiEcoule());
}

TEST(Fermeture, AvecTravailLaPageEstAttendueUneFois) {
  // Both orders are run: the page's answer first, then the timeout first.
  for (bool pageDAbord : {true, false}) {
    Fermeture f;
    // A page answer before any request (the page may post one itself) closes nothing.
    EXPECT_FALSE(f.pageTerminee());
    EXPECT_EQ(f.demander(true), Fermeture::Suite::DemanderPage);
    // A second click while the page works asks nothing more.
    EXPECT_EQ(f.demander(true), Fermeture::Suite::Rien);
    // Whichever comes first, the page's answer or the timeout, returns true once. After that both
    // return false, so the window is closed a single time.
    EXPECT_TRUE(pageDAbord ? f.pageTerminee() : f.delaiEcoule());
    EXPECT_FALSE(f.pageTerminee());
    EXPECT_FALSE(f.delaiEcoule());
  }
}

}  // namespace
}  // namespace zivaro::webview2
