# MORVEL_SANITIZE=address,undefined or thread instruments everything built here.
if(MORVEL_SANITIZE)
  add_compile_options(-fsanitize=${MORVEL_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${MORVEL_SANITIZE})
  if(MORVEL_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# A fuzzing build gives libFuzzer the coverage of everything built here.
if(MORVEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
