/*
 * Turns a Trova_Data into the checksummed bytes of the cache file and back. EncodeCache fills one
 * Writer with the payload, then a second with the header and that payload; DecodeCache checks
 * header and checksum before a Reader walks the records. The payload carries no field names, so
 * both directions must visit the fields in the same order. Encoding reports a broken bound with
 * RecordError, decoding by returning nothing and a reason.
 */
#include "src/crosspromo/TrovaCacheCodec.h"

#include <array>
#include <cstring>

namespace Trova {
namespace {

constexpr std::uint8_t k_Magic[4] = {'T', 'R', 'V', 'C'};

class Writer {
 public:
  // Lowest byte first, whatever the machine's own order: 0x0102 becomes 02 01.
  void U16(std::uint16_t v) {
    for (int i = 0; i < 2; ++i) m_Bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m_Bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Count(std::size_t n, const char* what) {
    // Checked before the cast below, which could cut a larger size down to 32 bits.
    if (n > k_MaxCount) throw RecordError(std::string(what) + ": too many entries for the cache file");
    U32(static_cast<std::uint32_t>(n));
  }
  void String(const std::string& s) {
    if (s.size() > k_MaxString) throw RecordError("a text is too long for the cache file");
    U32(static_cast<std::uint32_t>(s.size()));
    m_Bytes.insert(m_Bytes.end(), s.begin(), s.end());
  }
  void Strings(const std::vector<std::string>& list, const char* what) {
    Count(list.size(), what);
    for (const std::string& s : list) String(s);
  }
  std::vector<std::uint8_t>& bytes() { return m_Bytes; }

 private:
  std::vector<std::uint8_t> m_Bytes;
};

// Thrown by Reader and turned into a plain refusal in DecodeCache. It holds a bare pointer, so why
// must point at a string literal or other text that outlives the throw.
struct Refused {
  const char* why;
};

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}
  std::uint32_t U32() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{m_Data[m_At + static_cast<std::size_t>(i)]} << (8 * i);
    m_At += 4;
    return v;
  }
  std::size_t Count() {
    const std::uint32_t n = U32();
    if (n > k_MaxCount) throw Refused{"a list is longer than the cache allows"};
    return n;
  }
  std::string String() {
    const std::uint32_t n = U32();
    if (n > k_MaxString) throw Refused{"a text is longer than the cache allows"};
    Need(n);
    std::string s(reinterpret_cast<const char*>(m_Data + m_At), n);
    m_At += n;
    return s;
  }
  std::vector<std::string> Strings() {
    const std::size_t n = Count();
    // Every string takes at least its 4-byte length: a count that the bytes
    // left cannot hold is refused before anything is reserved.
    if (n > (m_Size - m_At) / 4) throw Refused{"a list is longer than the bytes that hold it"};
    std::vector<std::string> list;
    list.reserve(n);
    for (std::size_t i = 0; i < n; ++i) list.push_back(String());
    return list;
  }
  bool AtEnd() const { return m_At == m_Size; }

 private:
  // m_At never passes m_Size, so the subtraction cannot wrap. With 10 bytes in all and 8 read,
  // asking for 4 compares 4 with 2 and throws.
  void Need(std::size_t n) const {
    if (n > m_Size - m_At) throw Refused{"the payload ends inside a record"};
  }
  const std::uint8_t* m_Data;
  std::size_t m_Size;
  std::size_t m_At = 0;
};

void EncodeGroup(Writer& w, const CreativeGroup& group) {
  w.Strings(group.appNames_GP, "appNames_GP");
  w.Strings(group.appNames_IOS, "appNames_IOS");
}

// The GP list is read first because EncodeGroup writes it first; swapping the two would exchange
// the lists without an error.
CreativeGroup DecodeGroup(Reader& r) {
  CreativeGroup group;
  group.appNames_GP = r.Strings();
  group.appNames_IOS = r.Strings();
  return group;
}

std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size) {
  // Built once, on the first call: entry i is the byte value i after eight shift steps, so the
  // loop below needs one lookup per byte.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Starting from all ones and inverting at the end belongs to the zlib checksum. No bytes give 0,
  // and the nine characters "123456789" give 0xCBF43926.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> EncodeCache(const Trova_Data& data) {
  Writer payload;
  RemoteSettings_Trova::ForEachField(
      [&](const char*, std::string RemoteSettings_Trova::*field) { payload.String(data.remoteSettings_Trova.*field); });
  payload.Count(data.appsList.gameList.size(), "gameList");
  for (const AppData_Struct& app : data.appsList.gameList) {
    payload.String(app.appTitle);
    payload.String(app.name);
    payload.String(app.bundleID);
    payload.String(app.appStoreID);
    // The cast keeps the bits of a negative number: -1 is stored as FF FF FF FF, and the cast in
    // DecodeCache gives -1 back.
    payload.U32(static_cast<std::uint32_t>(app.quantityVideo));
  }
  EncodeGroup(payload, data.creativeGroup);
  EncodeGroup(payload, data.moreGamesGroup);
  const std::vector<std::uint8_t>& body = payload.bytes();
  // The header's 16 bytes are taken off so that the finished file still passes DecodeCache's size
  // test.
  if (body.size() > k_MaxCacheBytes - k_CacheHeaderBytes) throw RecordError("the records are too large for the cache file");

  Writer file;
  file.bytes().assign(std::begin(k_Magic), std::end(k_Magic));
  file.U16(k_CacheVersion);
  file.U16(0);
  file.U32(static_cast<std::uint32_t>(body.size()));
  file.U32(Crc32(body.data(), body.size()));
  file.bytes().insert(file.bytes().end(), body.begin(), body.end());
  // bytes() returns a reference, so without the move the whole file would be copied.
  return std::move(file.bytes());
}

std::optional<Trova_Data> DecodeCache(const std::uint8_t* bytes, std::size_t size, std::string* why) {
  const auto refuse = [why](const char* reason) -> std::optional<Trova_Data> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  if (size > k_MaxCacheBytes) return refuse("the file is larger than the cache allows");
  // Has to precede the reads at fixed offsets below: version at 4, reserved at 6, length at 8,
  // checksum at 12. It also keeps size - k_CacheHeaderBytes from wrapping.
  if (size < k_CacheHeaderBytes) return refuse("the file is shorter than its header");
  if (std::memcmp(bytes, k_Magic, sizeof k_Magic) != 0) return refuse("the file is not a cache file");
  const std::uint16_t version = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
  // A change of the payload's layout needs a new k_CacheVersion, or files written earlier would be
  // read by the wrong layout.
  if (version != k_CacheVersion) return refuse("the file is of another version");
  if (bytes[6] != 0 || bytes[7] != 0) return refuse("the header's reserved bytes are set");
  const std::uint32_t length = ReadU32(bytes + 8);
  if (length != size - k_CacheHeaderBytes) return refuse("the payload is not as long as the header says");
  const std::uint8_t* body = bytes + k_CacheHeaderBytes;
  if (Crc32(body, length) != ReadU32(bytes + 12)) return refuse("the payload does not match its checksum");

  try {
    Reader r(body, length);
    Trova_Data data;
    RemoteSettings_Trova::ForEachField(
        [&](const char*, std::string RemoteSettings_Trova::*field) { data.remoteSettings_Trova.*field = r.String(); });
    // A 100-byte payload can hold at most 5 apps, so a count of 6 is refused before the reserve.
    const std::size_t apps = r.Count();
    // An app takes at least 20 bytes (four lengths and its count).
    if (apps > length / 20) return refuse("the app list is longer than the bytes that hold it");
    data.appsList.gameList.reserve(apps);
    for (std::size_t i = 0; i < apps; ++i) {
      AppData_Struct app;
      app.appTitle = r.String();
      app.name = r.String();
      app.bundleID = r.String();
      app.appStoreID = r.String();
      app.quantityVideo = static_cast<int>(r.U32());
      data.appsList.gameList.push_back(std::move(app));
    }
    data.creativeGroup = DecodeGroup(r);
    data.moreGamesGroup = DecodeGroup(r);
    // Bytes left over mean that writer and reader disagree about the layout, even though the
    // checksum matched.
    if (!r.AtEnd()) return refuse("the payload goes on after its last record");
    return data;
  } catch (const Refused& refused) {
    return refuse(refused.why);
  }
}

}  // namespace Trova
