# One function defines a subsystem's pair of static libraries with the same
# settings everywhere: <sub>_core (QtCore and Firebird, no widgets) and
# <sub>_ui (windows and dialogs).
#
# Links point down only: base <- db <- records <- the domain subsystems <-
# shell. rw_subsystem refuses a core that links a _ui library and a
# subsystem below the shell that links the shell.

function(rw_apply_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

function(rw_check_links sub kind)
  foreach(link IN LISTS ARGN)
    if(kind STREQUAL "CORE" AND link MATCHES "_ui$")
      message(FATAL_ERROR "${sub}_core must not link the window library ${link}")
    endif()
    if(NOT sub STREQUAL "shell" AND link MATCHES "^shell_")
      message(FATAL_ERROR "${sub} lies below the shell and must not link ${link}")
    endif()
  endforeach()
endfunction()

# rw_subsystem(<sub> CORE <sources> [UI <sources>] [CORE_LINKS <targets>] [UI_LINKS <targets>])
function(rw_subsystem sub)
  cmake_parse_arguments(ARG "" "" "CORE;UI;CORE_LINKS;UI_LINKS" ${ARGN})
  rw_check_links(${sub} CORE ${ARG_CORE_LINKS})
  rw_check_links(${sub} UI ${ARG_UI_LINKS})
  add_library(${sub}_core STATIC ${ARG_CORE})
  target_include_directories(${sub}_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${sub}_core PUBLIC Qt6::Core ${ARG_CORE_LINKS})
  rw_apply_settings(${sub}_core)
  if(sub STREQUAL "base")
    target_precompile_headers(${sub}_core PRIVATE <QString> <QStringList> <QVariant> <QDateTime> <QFile> <QDir> <vector> <memory> <functional>)
  else()
    target_precompile_headers(${sub}_core REUSE_FROM base_core)
  endif()
  if(ARG_UI)
    add_library(${sub}_ui STATIC ${ARG_UI})
    target_link_libraries(${sub}_ui PUBLIC ${sub}_core Qt6::Widgets ${ARG_UI_LINKS})
    rw_apply_settings(${sub}_ui)
    if(sub STREQUAL "base")
      target_precompile_headers(${sub}_ui PRIVATE <QString> <QStringList> <QVariant> <QDateTime> <QFile> <QDir> <QWidget> <vector> <memory> <functional>)
    else()
      target_precompile_headers(${sub}_ui REUSE_FROM base_ui)
    endif()
  endif()
endfunction()

# rw_test(<name> <sources> LINKS <targets>): one GoogleTest binary per subsystem.
function(rw_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE test_support ${ARG_LINKS} GTest::gtest GTest::gmock)
  rw_apply_settings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
