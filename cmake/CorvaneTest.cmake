# corvane_add_test(<name> SOURCES ... [LIBS ...] [LABELS unit|gui|server|net ...])
# One QtTest executable per test file, run offscreen with its own application folder.
function(corvane_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE corvane_test_support Qt6::Test ${T_LIBS} corvane_warnings)
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CORVANE_FORMS_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set(home ${CMAKE_CURRENT_BINARY_DIR}/home-${name})
  file(MAKE_DIRECTORY ${home})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABELS}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVANE_HOME=${home};CORVANE_BIN_DIR=$<TARGET_FILE_DIR:corvane>")
endfunction()
