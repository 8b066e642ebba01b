# One subsystem folder = one core target (vardo_<folder>, no Qt) and, when the folder holds
# windows (frm_*.cpp or *_window.cpp), one Qt target vardo_<folder>_ui.
# Sources are picked up by glob so that adding a file needs no CMake edit.
#
#   vardo_subsystem(<folder> [CORE_DEPS ...] [UI_DEPS ...] [UI_FILES ...] [QT] [ONE_TARGET])
#     QT: the core target of this folder is a Qt layer itself (platform/, render/, shell/).
#     UI_FILES: further file names (no folder) that belong to the window target.
#     ONE_TARGET: the folder's windows stay in its one (Qt) target, for a layer whose code and
#       windows call each other (shell/, print/).
function(vardo_subsystem folder)
  cmake_parse_arguments(ARG "QT;ONE_TARGET" "" "CORE_DEPS;UI_DEPS;UI_FILES" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(core_sources)
  set(ui_sources)
  foreach(f IN LISTS all_sources)
    get_filename_component(n ${f} NAME)
    if(ARG_ONE_TARGET)
      list(APPEND core_sources ${f})
    elseif(n MATCHES "^frm_" OR n MATCHES "_window\\.cpp$" OR n IN_LIST ARG_UI_FILES)
      list(APPEND ui_sources ${f})
    else()
      list(APPEND core_sources ${f})
    endif()
  endforeach()

  set(core vardo_${folder})
  if(core_sources)
    add_library(${core} STATIC ${core_sources})
  else()
    add_library(${core} INTERFACE)
  endif()
  get_target_property(kind ${core} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
    set_target_properties(${core} PROPERTIES AUTOMOC ${ARG_QT})
  endif()
  target_include_directories(${core} ${scope} ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  if(ARG_CORE_DEPS)
    target_link_libraries(${core} ${scope} ${ARG_CORE_DEPS})
  endif()
  if(ARG_QT)
    target_link_libraries(${core} ${scope} Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  endif()

  if(ui_sources)
    set(ui vardo_${folder}_ui)
    add_library(${ui} STATIC ${ui_sources})
    set_target_properties(${ui} PROPERTIES AUTOMOC ON)
    target_include_directories(${ui} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ui} PUBLIC ${core} vardo_platform ${ARG_UI_DEPS}
                          Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  endif()
endfunction()

# One test executable per tests/<folder>; cases found by gtest_discover_tests.
#   vardo_tests(<folder> LIBS ... [QT])   QT: main() starts a QApplication (off-screen).
function(vardo_tests folder)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(t test_${folder})
  add_executable(${t} ${sources})
  target_link_libraries(${t} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${t} PRIVATE vardo_test_main_qt Qt6::Test)
    set_target_properties(${t} PROPERTIES AUTOMOC ON)
  else()
    target_link_libraries(${t} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${t} PRIVATE VARDO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                          VARDO_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  # Temporary files go to the build tree's own folder: two build trees testing at once never
  # write the same temporary path.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tmp)
  gtest_discover_tests(${t}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;TMPDIR=${CMAKE_BINARY_DIR}/tmp")
endfunction()
