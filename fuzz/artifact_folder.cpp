// Linked into every libFuzzer binary: unless the command line names an -artifact_prefix, crashes, timeouts and
// slow inputs are written to the fuzz target's folder under the build folder (STARWINDOW_FUZZ_ARTIFACTS), never
// to the folder the fuzzer was started from.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp((*argv)[i], "-artifact_prefix=", 17) == 0) return 0;
  std::error_code error;
  std::filesystem::create_directories(STARWINDOW_FUZZ_ARTIFACTS, error);
  // libFuzzer reads the arguments after this returns; they stay alive for the whole run.
  static std::string prefix = std::string("-artifact_prefix=") + STARWINDOW_FUZZ_ARTIFACTS + "/";
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.push_back(prefix.data());
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
  return 0;
}
