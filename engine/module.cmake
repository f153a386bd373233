# libFuzzer target for downloaded bundle contents (see client_fuzz_target).
client_fuzz_target(engine_bundle_fuzz SOURCES ${dir}/fuzz/BundleFuzz.cpp LIBS engine)
