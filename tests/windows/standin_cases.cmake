# The runs and cases of standin_cases.py as tests: the run is the fixture its
# cases require, so that `ctest -R` of one case makes its run first.
set(standin_cases ${CMAKE_CURRENT_SOURCE_DIR}/standin_cases.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${standin_cases})
execute_process(COMMAND ${PYTHON3} ${standin_cases} list OUTPUT_VARIABLE listed
                RESULT_VARIABLE listed_status)
if(NOT listed_status EQUAL 0)
  message(FATAL_ERROR "standin_cases.py cannot list its cases")
endif()

set(standin_env
  MORVEL_STANDIN_DIR=${CMAKE_BINARY_DIR}/tests/windows/standin
  MORVEL_WINDOW_PROBE=$<TARGET_FILE:window_probe>
  MORVEL_E2E_PREFIX=${CMAKE_BINARY_DIR}/tests/windows/e2e/prefix
  MORVEL_PAGE_DIST=${MORVEL_PAGE_DIST}
  MORVEL_CORE_DIR=${CMAKE_SOURCE_DIR}/host/core
  MORVEL_PRODUCT_TOKEN=${PROJECT_NAME}/${PROJECT_VERSION}
  MORVEL_STANDIN_RESULTS=${CMAKE_CURRENT_BINARY_DIR}/standin_results)
string(REPLACE "\n" ";" listed "${listed}")
foreach(line IN LISTS listed)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 run)
  list(GET fields 1 case)
  if(case STREQUAL "-")
    add_test(NAME windows_standin.${run} COMMAND ${PYTHON3} ${standin_cases} run ${run})
    # The window tests' prefix, one program at a time.
    set_tests_properties(windows_standin.${run} PROPERTIES
      FIXTURES_SETUP standin_${run} RESOURCE_LOCK windows_window_prefix TIMEOUT 180
      ENVIRONMENT "${standin_env}")
  else()
    add_test(NAME windows_standin.${run}.${case}
             COMMAND ${PYTHON3} ${standin_cases} check ${run} ${case})
    set_tests_properties(windows_standin.${run}.${case} PROPERTIES
      FIXTURES_REQUIRED standin_${run} ENVIRONMENT "${standin_env}")
  endif()
endforeach()
