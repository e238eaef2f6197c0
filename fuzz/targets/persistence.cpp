// The persistence helpers: binary records, BZip2-compressed arrays, Base64 and
// XML. The target and its properties (parse or refuse with SerializationError;
// what parses survives writing back) live beside their seed test in
// tests/foundation/SerializationFuzzSeedTest.cpp, which is written to be
// compiled alone as a fuzz target.
#define SNUG_SERIALIZATION_FUZZ_TARGET
#include "tests/foundation/SerializationFuzzSeedTest.cpp"
