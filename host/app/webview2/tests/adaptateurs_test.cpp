// The adapters between WebView2's event arguments and the window's rules, run against
// doubles of those arguments: all of the window but Edge itself.
#include <objbase.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "assets/table_assets.hpp"
#include "doubles.hpp"
#include "webview2/adaptateurs.hpp"
#include "webview2/origine.hpp"

namespace zivaro::webview2 {
namespace {

using namespace test;
// A std::string copy of the origin, so cases can build addresses with +.
const std::string origine(origineApplication);

// The service the resource adapter calls for each request: reponseAsset over the built-in asset
// table.
ServiceWeb serviceAssets() {
  return [](std::string_view adresse) { return reponseAsset(assets::tableAssets(), adresse); };
}

TEST(AdaptateurRessources, LaReponseDeLaTableParvientALaVue) {
  auto environnement = creer<EnvironnementDouble>();
  auto args = creer<ArgsRessourceDouble>(origine + "/index.html");
  // repondreRessource turns the ReponseWeb into a response through the environment double and
  // stores it on the args, where repondu() reads it back.
  ASSERT_EQ(repondreRessource(environnement.get(), args.get(), serviceAssets()), S_OK);
  const ReponseDouble* r = args->repondu();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->statut, 200);
  EXPECT_EQ(r->raison, "OK");
  EXPECT_EQ(r->corps(), *assets::tableAssets().lire("/index.html"));
  // The leading "\r\n" checks that the policy header follows another header rather than coming
  // first.
  EXPECT_NE(r->entetes.find("\r\nContent-Security-Policy: default-src 'self'"), std::string::npos) << r->entetes;
}

TEST(AdaptateurRessources, UneAdresseEtrangereRecoitUn404Vide) {
  auto environnement = creer<EnvironnementDouble>();
  // A foreign address still gets a response set on the args, a 404, not an absent one.
  auto args = creer<ArgsRessourceDouble>("https://evil.example/index.html");
  ASSERT_EQ(repondreRessource(environnement.get(), args.get(), serviceAssets()), S_OK);
  ASSERT_NE(args->repondu(), nullptr);
  EXPECT_EQ(args->repondu()->statut, 404);
  EXPECT_TRUE(args->repondu()->corps().empty());
}

TEST(AdaptateurRessources, LeCorpsPasseOctetPourOctet) {
  // Beyond one read of the stream, with every byte value (the fonts and images).
  std::string binaire;
  // 20000 bytes is more than the 4096-byte buffer corps() reads with. Because 7 is odd, i*7%256
  // goes through all 256 byte values.
  for (int i = 0; i < 20000; ++i) binaire += static_cast<char>(i * 7 % 256);
  auto environnement = creer<EnvironnementDouble>();
  auto args = creer<ArgsRessourceDouble>(origine + "/police.woff2");
  repondreRessource(environnement.get(), args.get(), [&](std::string_view) {
    return ReponseWeb{200, "OK", "Content-Type: font/woff2", binaire};
  });
  ASSERT_NE(args->repondu(), nullptr);
  EXPECT_EQ(args->repondu()->corps(), binaire);
}

TEST(AdaptateurMessages, UnAppelEnTexteDuHautDeLaPage) {
  TableCommandes table;
  table.ajouter({"echo", {{"texte", TypeArgument::Chaine}}, [](const nlohmann::json& a) { return a["texte"]; }});
  // The non-ASCII text exercises the UTF-8 to wide to UTF-8 round trip through the doubles'
  // texte().
  const std::string appel = R"({"id":3,"cmd":"echo","args":{"texte":"中 é"}})";

  auto args = creer<ArgsMessageDouble>(origine + "/index.html", appel);
  const ActionMessage a = lireMessage(table, args.get());
  ASSERT_EQ(a.genre, ActionMessage::Genre::Repondre);
  EXPECT_EQ(nlohmann::json::parse(a.reponse), (nlohmann::json{{"id", 3}, {"ok", true}, {"resultat", "中 é"}}));

  auto etranger = creer<ArgsMessageDouble>("https://evil.example/", appel);
  EXPECT_EQ(lireMessage(table, etranger.get()).genre, ActionMessage::Genre::Ignorer);
  // std::nullopt makes TryGetWebMessageAsString fail, as it does when the page posts a value that
  // is not a string.
  auto objet = creer<ArgsMessageDouble>(origine + "/index.html", std::nullopt);
  EXPECT_EQ(lireMessage(table, objet.get()).genre, ActionMessage::Genre::Ignorer);
}

TEST(AdaptateurNavigation, AnnuleCeQuiSortEtConfieLesLiensPermis) {
  const struct {
    std::string adresse;
    bool annulee;
    bool lancee;
  } cas[] = {
      {origine + "/index.html", false, false},
      {"about:blank", false, false},
      {"https://wa.me/242061112233?text=a%26b%5Ec", true, true},
      {"https://evil.example/", true, false},
      {"http://wa.me/242061112233", true, false},
  };
  // A fresh launcher for each case, so the addresses it records belong to that case alone.
  for (const auto& c : cas) {
    LanceurDouble lanceur;
    auto args = creer<ArgsNavigationDouble>(c.adresse);
    EXPECT_EQ(appliquerNavigation(args.get(), deciderNavigation, lanceur), S_OK);
    // The BOOL is compared with FALSE, so any non-zero value counts as cancelled.
    EXPECT_EQ(args->annulee != FALSE, c.annulee) << c.adresse;
    // The address reaches the handler unchanged ("&", "^" and "%" included).
    EXPECT_EQ(lanceur.adresses, c.lancee ? std::vector<std::string>{c.adresse} : std::vector<std::string>{})
        << c.adresse;
  }
}

TEST(AdaptateurNavigation, UnLanceurEnEchecLaisseLaVueEnPlace) {
  LanceurDouble lanceur;
  lanceur.echoue = true;
  auto args = creer<ArgsNavigationDouble>("https://wa.me/242061112233");
  // The test expects S_OK even though the launcher throws, and the navigation must still be
  // cancelled.
  EXPECT_EQ(appliquerNavigation(args.get(), deciderNavigation, lanceur), S_OK);
  EXPECT_TRUE(args->annulee);
  EXPECT_EQ(lanceur.adresses.size(), 1u);
}

TEST(AdaptateurNavigation, LaVueDImpressionResteSurSaPage) {
  LanceurDouble lanceur;
  // The print view refuses both the application's page and an external link the main view would
  // pass on.
  for (const std::string& a : std::vector<std::string>{origine + "/index.html", std::string("https://wa.me/1")}) {
    auto args = creer<ArgsNavigationDouble>(a);
    appliquerNavigation(args.get(), deciderNavigationImpression, lanceur);
    EXPECT_TRUE(args->annulee) << a;
  }
  auto page = creer<ArgsNavigationDouble>(std::string(adresseImpression));
  appliquerNavigation(page.get(), deciderNavigationImpression, lanceur);
  EXPECT_FALSE(page->annulee);
  // One launcher is shared by all three calls, and none of them reached it.
  EXPECT_TRUE(lanceur.adresses.empty());
}

TEST(AdaptateurNouvelleFenetre, JamaisDeFenetreLesLiensPermisAuDehors) {
  const struct {
    std::string adresse;
    bool lancee;
  } cas[] = {
      {"https://wa.me/242061112233?text=Bonjour", true},
      {"https://www.zivaro.africa/", true},
      {origine + "/index.html", false},
      {"https://evil.example/", false},
      {"", false},
  };
  for (const auto& c : cas) {
    LanceurDouble lanceur;
    auto args = creer<ArgsNouvelleFenetreDouble>(c.adresse);
    EXPECT_EQ(appliquerNouvelleFenetre(args.get(), lanceur), S_OK);
    // Handled is expected to be set in every case, the empty address included, so no case is left
    // to WebView2's own new window.
    EXPECT_TRUE(args->traitee) << c.adresse;
    // Only the two external https links are passed to the launcher.
    EXPECT_EQ(lanceur.adresses.size(), c.lancee ? 1u : 0u) << c.adresse;
  }
}

}  // namespace
}  // namespace zivaro::webview2
