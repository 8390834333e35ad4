# Runs tolvan-perft as a user would and checks its exit code and, when given,
# the last line it prints. Called by CTest:
#   cmake -DTOOL=<path> "-DARGS=<arg;arg...>" -DEXPECT_EXIT=<code>
#         [-DEXPECT_LAST_LINE=<text>] -P RunPerftTool.cmake
execute_process(COMMAND ${TOOL} ${ARGS}
                RESULT_VARIABLE exit_code
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT exit_code STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${EXPECT_EXIT}\n${output}${errors}")
endif()
if(DEFINED EXPECT_LAST_LINE)
  string(STRIP "${output}" output)
  string(REGEX MATCH "[^\n]*$" last_line "${output}")
  if(NOT last_line STREQUAL EXPECT_LAST_LINE)
    message(FATAL_ERROR "last line \"${last_line}\", expected \"${EXPECT_LAST_LINE}\"")
  endif()
endif()
