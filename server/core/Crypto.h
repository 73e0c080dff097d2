// Randomness from the operating system's CSPRNG and SHA-256, both through OpenSSL.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

// `bytes` random bytes as lower-case hex. Throws std::runtime_error when the generator fails.
std::string RandomHex(std::size_t bytes);

// SHA-256 of `data` as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view data);

// Exactly `length` characters 0-9a-f.
bool IsLowerHex(std::string_view text, std::size_t length);

}  // namespace backend
