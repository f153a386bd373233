# The boot tests start the development server as a process.
if(TARGET boot_tests)
  add_dependencies(boot_tests devserver)
endif()

# libFuzzer target for reading server replies (see client_fuzz_target).
client_fuzz_target(boot_reply_fuzz SOURCES ${dir}/fuzz/ReplyFuzz.cpp LIBS boot)
# libFuzzer target for the document reader's plain-row reader and structure scan against the parser.
client_fuzz_target(boot_rows_fuzz SOURCES ${dir}/fuzz/RowsFuzz.cpp LIBS boot)
