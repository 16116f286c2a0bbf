#include "files/calc_file_names.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <unordered_map>

#include "base/collation.h"
#include "base/cp437.h"
#include "base/program_end.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// Works on code page 437 bytes, not UTF-8. Letters whose capital the code page lacks, such as à
// (0x85), stay as they are.
unsigned char UpperCase437(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x87: return 0x80;  // ç Ç
    case 0x81: return 0x9A;  // ü Ü
    case 0x82: return 0x90;  // é É
    case 0x84: return 0x8E;  // ä Ä
    case 0x86: return 0x8F;  // å Å
    case 0x91: return 0x92;  // æ Æ
    case 0x94: return 0x99;  // ö Ö
    case 0xA4: return 0xA5;  // ñ Ñ
    default: return c;
  }
}

// Whether text is well-formed UTF-8: it reads back to the same bytes.
bool IsUtf8(std::string_view text) {
  std::string again;
  for (std::size_t pos = 0; pos < text.size();) AppendUtf8(again, DecodeUtf8(text, pos));
  return again == text;
}

// Converts a name from the file system into code page 437; none if a character has no byte.
// A name that is not UTF-8 was written by a code page 437 system (0x8E for Ä): its bytes are
// the code page 437 text already.
std::optional<std::string> NameToCp437(std::string_view utf8) {
  if (!IsUtf8(utf8)) return std::string(utf8);
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto byte = UnicodeToCp437(DecodeUtf8(utf8, pos));
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  // Only names that go back to the same bytes: no second spelling of one name.
  if (ToUtf8(out) != utf8) return std::nullopt;
  return out;
}

// The names of the entries of dir in byte order, with whether each is a regular file.
struct DirName {
  std::string name;
  bool regular = false;
};

std::vector<DirName> ReadDirectory(const fs::path& dir) {
  std::vector<DirName> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  const auto fail = [&] { return FailureFromErrno(ec.value(), "listing " + dir.string()); };
  if (ec) throw fail();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) throw fail();
    std::error_code kindError;
    // A link counts by what it points to. An entry whose kind can't be found out is kept as not
    // regular, so that one bad entry does not stop the listing.
    const bool regular = it->is_regular_file(kindError);
    names.push_back({it->path().filename().string(), regular && !kindError});
  }
  // A failed increment turns the iterator into the end iterator and leaves the loop, so without
  // this check a partial listing would pass for a complete one.
  if (ec) throw fail();
  std::sort(names.begin(), names.end(),
            [](const DirName& a, const DirName& b) { return a.name < b.name; });
  return names;
}

}  // namespace

std::string UpperCase437(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperCase437(static_cast<unsigned char>(c)));
  return out;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool IsLegalNameText(std::string_view nameText) {
  if (nameText.empty()) return false;
  // Refuses a first character below 'A', such as a digit, blank or dot; "Ä" (0x8E) passes because
  // the byte is compared unsigned. A dot further on is not refused here but when the path is made.
  if (UpperCase437(static_cast<unsigned char>(nameText.front())) < 'A') return false;
  return std::none_of(nameText.begin(), nameText.end(),
                      [](char c) { return c == '/' || static_cast<unsigned char>(c) < 32; });
}

std::string ListEntry(std::string_view base) {
  std::string entry(base.substr(0, kNameTextWidth));
  entry.resize(kNameTextWidth, ' ');
  return entry + ".DAT";
}

// Takes the base up to the first dot, so "plan.dat" gives "plan", but "A.B.DAT" gives none because
// its extension reads "B.DAT". The width limit counts code page bytes, one per character, and
// ensures that ListEntry never cuts an accepted base.
std::optional<std::string> CalculationBaseName(std::string_view fileName) {
  const auto name = NameToCp437(fileName);
  if (!name) return std::nullopt;
  const std::size_t dot = name->find('.');
  if (dot == std::string::npos || dot == 0 || dot > kNameTextWidth) return std::nullopt;
  if (UpperCase437(std::string_view(*name).substr(dot + 1)) != "DAT") return std::nullopt;
  return name->substr(0, dot);
}

std::vector<CalculationFileEntry> AllCalculationFiles(const fs::path& dir) {
  struct Found {
    std::string base;
    CalculationFileEntry file;
  };
  std::vector<Found> found;
  for (const DirName& d : ReadDirectory(dir)) {
    if (!d.regular) continue;
    if (auto base = CalculationBaseName(d.name)) {
      found.push_back({*base, {ListEntry(*base), d.name}});
    }
  }
  // German dictionary order of the base names; names that collate equal stay in byte order.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return ASMCOLLATE(a.base, b.base) == kCollatesBefore;
  });
  std::vector<CalculationFileEntry> list;
  list.reserve(found.size());
  for (Found& f : found) list.push_back(std::move(f.file));
  return list;
}

CalculationFileNames::CalculationFileNames(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  const auto fail = [&] { return FailureFromErrno(ec.value(), "listing " + dir.string()); };
  if (ec) throw fail();
  // Each file: its base name's collation key (made once, for the sort) after a byte with its
  // length, then base name, 0, name on disk, 0. Made per comparison, two keys are made for
  // each of the sort's n log n comparisons: part of what kept table --csv below its budget of
  // half a plain reader's speed (docs/PERFORMANCE.md). ASMCOLLATE's pinned pairs check the keyed
  // comparison.
  std::vector<std::uint32_t> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) throw fail();
    std::error_code kindError;
    if (!it->is_regular_file(kindError) || kindError) continue;
    const std::string name = it->path().filename().string();
    const auto base = CalculationBaseName(name);
    if (!base) continue;
    entries.push_back(static_cast<std::uint32_t>(text_.size()));
    const CollationKey key = GermanCollationKey(*base);
    text_ += static_cast<char>(key.size());
    text_.append(key.begin(), key.end());
    text_ += *base;
    text_ += '\0';
    text_ += name;
    text_ += '\0';
  }
  if (ec) throw fail();
  const auto keyOf = [&](std::uint32_t entry) {
    return std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text_.data()) + entry + 1,
        static_cast<unsigned char>(text_[entry]));
  };
  const auto baseOf = [&](std::uint32_t entry) {
    return std::string_view(text_.c_str() + entry + 1 + static_cast<unsigned char>(text_[entry]));
  };
  const auto nameOf = [&](std::uint32_t entry) {
    const std::string_view base = baseOf(entry);
    return std::string_view(base.data() + base.size() + 1);
  };
  // As AllCalculationFiles: German dictionary order, names that collate equal in byte order.
  std::sort(entries.begin(), entries.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int collated = CollateWithGermanKeys(baseOf(a), baseOf(b), keyOf(a), keyOf(b));
    if (collated != kCollatesEqual) return collated == kCollatesBefore;
    return nameOf(a) < nameOf(b);
  });
  for (std::uint32_t& entry : entries) {
    entry = static_cast<std::uint32_t>(nameOf(entry).data() - text_.data());
  }
  starts_ = std::move(entries);
}

// The view points into text_, so it must not outlive this object.
std::string_view CalculationFileNames::operator[](std::size_t i) const {
  return std::string_view(text_.c_str() + starts_[i]);
}

std::vector<CalculationFileEntry> ListCalculationFiles(const fs::path& dir) {
  std::vector<CalculationFileEntry> list = AllCalculationFiles(dir);
  // Cut after sorting, so the files kept are the first in dictionary order.
  if (list.size() > kMaxListedFiles) list.resize(kMaxListedFiles);
  return list;
}

// Matches without regard to case, since the disk may hold "Plan.dat" for the typed "PLAN". The
// all-capitals spelling wins; otherwise the first match in byte order is taken, so "Plan.dat" goes
// before "plan.dat". With no match the result is the all-capitals name, ready for a new file.
// Throws if the name holds a dot or the directory can't be listed.
fs::path CalculationFilePath(const fs::path& dir, std::string_view nameText) {
  const std::string base(WithoutTrailingBlanks(nameText));
  if (base.find('.') != std::string::npos) {
    throw FailureWithNumber(FailureNumber::BadFileName, "creating " + ToUtf8(base) + ".DAT");
  }
  const std::string wanted = UpperCase437(base) + ".DAT";
  const std::string upperName = ToUtf8(wanted);
  std::optional<std::string> match;
  for (const DirName& d : ReadDirectory(dir)) {
    const auto name = NameToCp437(d.name);
    if (!name || UpperCase437(*name) != wanted) continue;
    if (d.name == upperName) return dir / d.name;
    if (!match) match = d.name;
  }
  return dir / (match ? *match : upperName);
}

// Keys the table by the upper-case code page name and follows the same preference as
// CalculationFilePath: try_emplace keeps the first spelling in byte order, and only the
// all-capitals one replaces it. Files added or renamed later are not noticed.
CalculationFilePaths::CalculationFilePaths(const fs::path& dir) : dir_(dir) {
  for (const DirName& d : ReadDirectory(dir)) {
    const auto name = NameToCp437(d.name);
    if (!name) continue;
    const std::string upper = UpperCase437(*name);
    auto [at, added] = onDisk_.try_emplace(upper, d.name);
    if (!added && d.name == ToUtf8(upper)) at->second = d.name;
  }
}

fs::path CalculationFilePaths::PathOf(std::string_view nameText) const {
  const std::string base(WithoutTrailingBlanks(nameText));
  // Returns an empty path for a dot in the name, where CalculationFilePath throws; callers must
  // test for it.
  if (base.find('.') != std::string::npos) return {};
  const std::string wanted = UpperCase437(base) + ".DAT";
  const auto found = onDisk_.find(wanted);
  return dir_ / (found != onDisk_.end() ? found->second : ToUtf8(wanted));
}

}  // namespace zelvora
