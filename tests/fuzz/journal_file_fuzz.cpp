// The journal file's parse on garbled bytes. No crash, no hang, no
// allocation the file does not pay for; and whatever parses round-trips:
// its bytes as the journal writes them parse to the same 101 records, which
// write the same bytes again. The journal object on the same file as its
// working copy either holds those records or, when the file is damaged,
// every record free; its save writes exactly the bytes of what it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "world/journal.h"

namespace {

using Entries = kel::RangedArray<kel::JournalRecord, 0, kel::kJournalEntries - 1>;

bool Same(const Entries& a, const Entries& b) {
  for (int i = 0; i < kel::kJournalEntries; ++i) {
    if (!(a(i) == b(i))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  const std::string input(reinterpret_cast<const char*>(data), size);
  Entries parsed;
  bool good = true;
  try {
    kel::ParseJournalFile(input, parsed);
  } catch (const std::exception&) {
    good = false;
  }
  if (good) {
    const std::string once = kel::JournalFileBytes(parsed);
    FUZZ_CHECK(once.size() <= input.size());
    Entries again;
    kel::ParseJournalFile(once, again);
    FUZZ_CHECK(Same(again, parsed));
    FUZZ_CHECK(kel::JournalFileBytes(again) == once);
  }

  kel::fuzz::WriteScratch("data/temp/journal.dat", input);
  kel::KelJournal journal;
  FUZZ_CHECK(journal.LoadFailed() == !good);
  if (good) {
    FUZZ_CHECK(Same(journal.Entries, parsed));
  } else {
    for (const kel::JournalRecord& e : journal.Entries) FUZZ_CHECK(e == kel::JournalRecord{});
  }
  journal.SaveJournal();
  FUZZ_CHECK(kel::fuzz::ReadScratch("data/temp/journal.dat") ==
             kel::JournalFileBytes(journal.Entries));
  return 0;
}
