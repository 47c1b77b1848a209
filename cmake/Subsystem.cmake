# One function defines a subsystem's pair of static libraries with the same
# settings everywhere: <sub>_core (QtCore and Firebird, no widgets) and
# <sub>_ui (windows and dialogs).

function(rw_apply_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

# rw_subsystem(<sub> CORE <sources> [UI <sources>] [CORE_LINKS <targets>] [UI_LINKS <targets>])
function(rw_subsystem sub)
  cmake_parse_arguments(ARG "" "" "CORE;UI;CORE_LINKS;UI_LINKS" ${ARGN})
  if(NOT ARG_CORE)
    # A subsystem whose core has no sources of its own yet.
    add_library(${sub}_core INTERFACE)
    target_include_directories(${sub}_core INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${sub}_core INTERFACE Qt6::Core ${ARG_CORE_LINKS})
  else()
    add_library(${sub}_core STATIC ${ARG_CORE})
    target_include_directories(${sub}_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${sub}_core PUBLIC Qt6::Core ${ARG_CORE_LINKS})
    rw_apply_settings(${sub}_core)
    if(sub STREQUAL "app")
      target_precompile_headers(${sub}_core PRIVATE <QString> <QStringList> <QVariant> <QDateTime> <QFile> <QDir> <vector> <memory> <functional>)
    else()
      target_precompile_headers(${sub}_core REUSE_FROM app_core)
    endif()
  endif()
  if(ARG_UI)
    add_library(${sub}_ui STATIC ${ARG_UI})
    target_link_libraries(${sub}_ui PUBLIC ${sub}_core Qt6::Widgets ${ARG_UI_LINKS})
    rw_apply_settings(${sub}_ui)
    if(sub STREQUAL "app")
      target_precompile_headers(${sub}_ui PRIVATE <QString> <QStringList> <QVariant> <QDateTime> <QFile> <QDir> <QWidget> <vector> <memory> <functional>)
    else()
      target_precompile_headers(${sub}_ui REUSE_FROM app_ui)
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
    PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen\\;ROHRWELT3_NOPAUSE=1\\;ROHRWELT3_TESTDATA=${PROJECT_SOURCE_DIR}/tests/data"
    DISCOVERY_TIMEOUT 60)
endfunction()
