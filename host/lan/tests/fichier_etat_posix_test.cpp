// The state file on a POSIX system: its modes, and a write the system cuts short.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "banc_lan.hpp"

namespace zivaro::lan::test {
namespace {

nlohmann::json upsert(const std::string& op, nlohmann::json record) {
  return {{"op_uuid", op}, {"type", "upsert"}, {"table", "clients_pme_dev"}, {"record", std::move(record)}};
}

std::string lireFichier(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A write that fails half-way (here past the file-size limit, as on a full disk) leaves
// the previous file whole and is logged; the write it carried is answered and kept in
// memory, and reaches the file with the next write that succeeds.
TEST(FichierEtatWifi, EcritureEchoueeGardeLAncienFichierEtSeJournalise) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const auto chemin = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  const std::string avant = lireFichier(chemin);
  ASSERT_FALSE(avant.empty());

  rlimit ancienne{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
  rlimit limite = ancienne;
  limite.rlim_cur = avant.size();
  const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
  testing::internal::CaptureStderr();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const auto r = banc.mutation(jeton, upsert("u1", {{"id", "k9"}, {"nom", "écrit pendant la panne"}}));
  setrlimit(RLIMIT_FSIZE, &ancienne);
  std::signal(SIGXFSZ, ancienSignal);
  const std::string journal = testing::internal::GetCapturedStderr();

  EXPECT_EQ(r["ok"], true);
  EXPECT_EQ(lireFichier(chemin), avant);
  EXPECT_FALSE(std::filesystem::exists(chemin.string() + ".tmp"));
  EXPECT_NE(journal.find("état du partage Wi-Fi non enregistré (" + chemin.string() + ")"), std::string::npos)
      << journal;
  EXPECT_NE(journal.find("File too large"), std::string::npos) << journal;

  banc.mutation(jeton, upsert("u2", {{"id", "k8"}}));
  EXPECT_EQ(nlohmann::json::parse(lireFichier(chemin))["applied_op_uuids"], nlohmann::json({"u1", "u2"}));
}

// The state file holds the tokens of open sessions: its folders and the file are their
// owner's alone from their creation, whatever the umask, and stay so across the renames
// that replace the file.
TEST(FichierEtatWifi, ReserveAuProprietaireDesSaCreation) {
  struct SansMasque {
    mode_t avant = umask(0);  // nothing masked: the modes come from the creation itself
    ~SansMasque() { umask(avant); }
  } sansMasque;
  const auto mode = [](const std::filesystem::path& p) {
    struct stat s {};
    return stat(p.c_str(), &s) == 0 ? s.st_mode & 07777 : 0u;
  };
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const auto chemin = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  EXPECT_EQ(mode(chemin), 0600u);
  EXPECT_EQ(mode(chemin.parent_path()), 0700u);
  EXPECT_EQ(mode(chemin.parent_path().parent_path()), 0700u);

  // A temporary file left readable by all by an interrupted write is not written into.
  const std::filesystem::path reste = chemin.string() + ".tmp";
  std::ofstream(reste) << "reste";
  std::filesystem::permissions(reste, std::filesystem::perms::all);
  banc.mutation(jeton, upsert("u1", {{"id", "k9"}}));
  EXPECT_EQ(mode(chemin), 0600u);
  EXPECT_FALSE(std::filesystem::exists(reste));
  EXPECT_EQ(nlohmann::json::parse(lireFichier(chemin))["applied_op_uuids"], nlohmann::json({"u1"}));
}

}  // namespace
}  // namespace zivaro::lan::test
