# Warnings in our own code; third-party headers come in as system includes.
# The presets and CI turn SNUG_WARNINGS_AS_ERRORS on so a new warning fails the
# build there, while a consumer on a different compiler version can still build.
option(SNUG_WARNINGS_AS_ERRORS "Treat compiler warnings in the project's code as errors" OFF)

function(snug_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
    -Wno-missing-field-initializers)
  if(SNUG_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
