# cmake -DSOURCE=DIR -DWORK=DIR -P cmake/SampleWritten.cmake: the shipped master data and team files are
# what assets/masterdata/make_sample.py writes, so an edit made to the written files alone, which the next
# run of the script would lose, fails here. The script runs on a copy, never on the checkout.
find_program(PYTHON3 python3 REQUIRED)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/assets/teams)
file(GLOB scripts ${SOURCE}/assets/masterdata/*.py)
file(COPY ${scripts} DESTINATION ${WORK}/assets/masterdata)
# The script reads the development server's content-open table beside the assets.
file(CREATE_LINK ${SOURCE}/devserver ${WORK}/devserver SYMBOLIC)
execute_process(COMMAND ${PYTHON3} ${WORK}/assets/masterdata/make_sample.py RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_sample.py failed (${rc}): ${err}")
endif()
set(stale)
file(GLOB written RELATIVE ${WORK} ${WORK}/assets/masterdata/sample.json ${WORK}/assets/teams/*.json)
foreach(f IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${f} ${SOURCE}/${f} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${f})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "not what make_sample.py writes: ${stale} (run python3 assets/masterdata/make_sample.py)")
endif()
list(LENGTH written count)
message(STATUS "${count} written files match their script")
