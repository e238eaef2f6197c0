if(SNUG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (Clang): every file instrumented for libFuzzer's coverage and
# checked by ASan and UBSan; fuzz/CMakeLists.txt links the fuzz binaries with
# libFuzzer itself. UBSan's function check is left out: Clang 14 cannot emit
# its prologue data beside the coverage counters ("Cannot represent a
# difference across sections").
option(SNUG_FUZZ "Build the libFuzzer targets (Clang), with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SNUG_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -fno-sanitize=function)
  add_link_options(-fsanitize=address,undefined)
endif()
