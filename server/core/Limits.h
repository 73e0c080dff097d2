// Every limit the backend enforces on what a client sends.
#pragma once

#include <cstddef>
#include <cstdint>

namespace backend {

struct Limits {
  // Custom ID: ASCII letters, digits, '-' and '_'. It is the account's only secret, so short ones are refused.
  std::size_t customIdMinLength = 16;
  std::size_t customIdMaxLength = 64;
  // Display name: 1 .. this many Unicode code points, no control or bidirectional-override characters.
  std::size_t displayNameMaxChars = 25;
  // User-data keys and statistic names: 1 .. this many ASCII letters, digits, '_', '-', '.'.
  std::size_t nameMaxLength = 64;
  // User-data value: UTF-8 of at most this many bytes.
  std::size_t valueMaxBytes = 10000;
  std::size_t keysPerPlayer = 32;
  // Public user data, which every signed-in player reads: at most this many bytes a value, and this many a player
  // (keys and values of all its public keys together). A game record is under 1 KB.
  std::size_t publicValueMaxBytes = 4 * 1024;
  std::size_t publicBytesPerPlayer = 32 * 1024;
  std::size_t statisticsPerPlayer = 64;
  // Request bodies of the JSON API.
  std::size_t bodyMaxBytes = 64 * 1024;
  // Entries of one leaderboard read.
  std::int64_t leaderboardMaxEntries = 100;
  // Boards held in memory (the least read one makes room); reads of any other board name cost a store read each.
  std::size_t leaderboardBoards = 64;
  // How often the boards held read what other processes wrote (this process's writes are seen at once).
  std::int64_t leaderboardRefreshMilliseconds = 250;
  // Players of one batch read of user data, and the bytes of its answer: players whose data would not fit are
  // named as left out instead.
  std::size_t userDataBatchMax = 100;
  std::size_t batchAnswerMaxBytes = 1024 * 1024;
  // Session tickets: lifetime, and how many stay valid per player (the ones issued before are dropped at
  // sign-in).
  std::int64_t ticketLifetimeSeconds = 24 * 60 * 60;
  std::int64_t ticketsPerPlayer = 16;
  // Checked tickets are remembered this long (0: every request reads the store), up to this many.
  std::int64_t ticketCacheSeconds = 30;
  std::size_t ticketCacheEntries = 100000;
  // A published firework reported by this many players is hidden until an operator decides.
  std::int64_t reportsToHide = 5;
  // A health check writes to the store at most this often; checks in between repeat its outcome.
  std::int64_t healthCheckMilliseconds = 1000;
};

}  // namespace backend
