#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

// Every bound the LAN server puts on what a device may send, hold or try.
namespace zivaro::lan {

// Request reading.
inline constexpr std::size_t tailleMorceau = 4096;
inline constexpr std::size_t enteteMax = 65535;
inline constexpr std::size_t corpsMax = 4194304;
// Deeper bodies are refused before parsing: the writer and the destructor of a parsed
// value recurse, and a 4 MiB body of "[" would exhaust a thread's stack.
inline constexpr std::size_t profondeurJsonMax = 256;

// How long a connection may take. Each read and each send has `echange`; on top of that
// the head must be in within `entete` of the connection opening and the body within
// `corps` plus its length at `debitCorpsMin` bytes a second after the head, so that a
// peer trickling bytes cannot hold a connection for ever.
struct DelaisConnexion {
  std::chrono::steady_clock::duration echange = std::chrono::seconds(5);
  std::chrono::steady_clock::duration entete = std::chrono::seconds(10);
  std::chrono::steady_clock::duration corps = std::chrono::seconds(5);
  std::uint64_t debitCorpsMin = 16 * 1024;                                  // bytes a second
  std::chrono::steady_clock::duration fermeture = std::chrono::seconds(1);  // for the peer to close after the answer
};

// How many connections at once, and from one address.
struct LimitesConnexions {
  std::size_t maximum = 64;
  std::size_t parAdresse = 16;
  DelaisConnexion delais;
};

// Sessions.
inline constexpr std::uint64_t inactiviteMaxMs = 300000;
inline constexpr std::uint64_t dureeSessionMs = 86400000;
inline constexpr std::size_t libelleAppareilMax = 80;  // characters of `device_label`

// Mutations. A version above 2^53 − 1 is past what the interface holds exactly; a real
// operation id is a 36-character UUID.
inline constexpr std::uint64_t versionMax = 9007199254740991;
inline constexpr std::size_t opUuidMax = 128;
inline constexpr std::size_t opsGardees = 1000;

// Changes kept for devices that read what changed since their revision: past it, the
// oldest go and a device that held an older revision reads the whole snapshot. A cursor
// ("<instance>.<revision>") longer than this is not one the server handed out.
inline constexpr std::size_t changementsGardes = 20000;
inline constexpr std::size_t curseurMax = 64;

// Records written by devices, which every device then downloads: a text field holds up
// to 150 000 characters (a document's 100 000-character text passes with room), a whole
// record up to 1 MiB of JSON (such a text takes at most 600 000 bytes, escaped).
inline constexpr std::size_t texteChampMax = 150000;
inline constexpr std::size_t enregistrementMax = 1048576;

// Failed attempts: 30 s of waiting once a threshold is reached, doubling with each further
// failure up to 15 minutes. The sign-in count of an account from one address lasts until a
// success from that address; the account's count from all addresses and the address counts
// (sign-in and invitation codes) fade over a sliding window. An invitation counts the wrong
// codes presented while it is open, from every address: past its bound it is withdrawn, so
// that guesses spread over many addresses find its code with a chance of at most 200 in
// a million, while nobody else is made to wait.
inline constexpr std::uint64_t premierDelaiMs = 30000;
inline constexpr std::uint64_t delaiMaxMs = 900000;
inline constexpr std::uint64_t fenetreEchecsMs = 900000;
inline constexpr std::uint32_t seuilConnexionCompte = 5;  // for an account, from one address or within the window
inline constexpr std::uint32_t adressesCompteMin = 3;     // the account-wide wait needs failures from this many
inline constexpr std::uint32_t seuilConnexionAdresse = 20;
inline constexpr std::uint32_t seuilCodeAdresse = 10;
inline constexpr std::uint32_t seuilCodeInvitation = 200;  // wrong codes while one invitation is open

}  // namespace zivaro::lan
