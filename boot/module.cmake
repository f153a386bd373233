# The boot tests start the development server as a process.
if(TARGET boot_tests)
  add_dependencies(boot_tests devserver)
endif()
