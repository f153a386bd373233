# Every outside library the client uses, found once here. scripts/setup installs the Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)  # the benchmarks' floor only
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
if(CLIENT_BENCH)
  find_package(benchmark REQUIRED)
endif()
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(simdjson REQUIRED)

# A faster linker where one is installed: mold, else lld.
find_program(MOLD_PROGRAM mold)
find_program(LLD_PROGRAM ld.lld)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
elseif(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# The plain build makes no debug information: writing it cost a third of every compile, and copying
# it into twenty programs of 100 to 300 MB made every relink take seconds each. -DCLIENT_DEBUG_INFO=ON
# brings it back (a rebuild). The sanitizer builds keep the line tables, all their reports' source
# lines need, which keeps their objects and links smaller than full debug information.
if(CLIENT_SANITIZE)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-gline-tables-only)
  else()
    add_compile_options(-g1)
  endif()
elseif(NOT CLIENT_DEBUG_INFO)
  add_compile_options(-g0)
  add_link_options(-Wl,--strip-debug)
endif()
