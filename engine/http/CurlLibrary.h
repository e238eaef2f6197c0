#pragma once
// The libcurl entry points the network transfers use, bound when the first
// http:// or https:// transfer asks for them: libcurl is opened by its
// run-time name then, not linked, so a run that makes no network request
// (every file:// read is served without it) never loads libcurl and the
// thirty-odd libraries it brings (TLS, Kerberos, LDAP, ...), which otherwise
// cost a start-up about as long as the rest of it.
//
//   const CurlLibrary* curl = CurlLibrary::Get();
//   if (curl == nullptr) return Fail(CurlLibrary::LoadError());
//   CURL* handle = curl->easy_init();
//
// Thread-safe: the library is opened and initialised once, by the first
// caller; later callers get the same table.
#include <curl/curl.h>

#include <string>

namespace Engine::detail {

struct CurlLibrary {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);

  // The bound and initialised library, or null when it could not be opened
  // (LoadError says why).
  static const CurlLibrary* Get();
  static const std::string& LoadError();
};

}  // namespace Engine::detail
