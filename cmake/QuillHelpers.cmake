# quill_game_library(NAME SOURCES...): a static library of components that register
# themselves with static registrars; quill_link_game_libraries() links such libraries
# whole so that no registrar is dropped by the linker.
function(quill_link_whole target)
  foreach(lib ${ARGN})
    get_target_property(lib_type ${lib} TYPE)
    if(lib_type STREQUAL "INTERFACE_LIBRARY")
      # An interface library (quill_village) links its own parts whole.
      target_link_libraries(${target} PRIVATE ${lib})
    else()
      # The library's object files go into the target itself, so every registrar is kept;
      # the archive is still linked for its dependencies. Unlike a whole-archive link this
      # cannot conflict with another library that links the same archive plainly.
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# quill_test(NAME SOURCES... LIBS libs... WHOLE libs... [LABELS labels...]): one GoogleTest
# program; LABELS are ctest labels of all its tests ("window": drives the window client).
function(quill_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;WHOLE;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(T_WHOLE)
    quill_link_whole(${name} ${T_WHOLE})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The test files themselves need no optimiser (the game code they drive is built as the
  # preset says, in its libraries); unoptimised they build in about half the time, which is
  # most of what CI spends compiling. Speed is measured in bench/, never in tests.
  target_compile_options(${name} PRIVATE -O0)
  target_compile_definitions(${name} PRIVATE QUILL_ASSET_DIR="${QUILL_ASSET_DIR}"
                                             QUILL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  # Tests keep the per-install clock key out of the tester's own config folder. The two
  # variables go in two properties: a list in one property loses its separator on the way
  # through test discovery, and the second variable silently went missing.
  set(labels "")
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES
                       ENVIRONMENT "QUILL_BIN_DIR=${CMAKE_BINARY_DIR}"
                       ENVIRONMENT_MODIFICATION "XDG_CONFIG_HOME=set:${CMAKE_BINARY_DIR}/test-config"
                       ${labels})
endfunction()

# quill_game_area(GAME AREA [DEPS areas...] [LIBS libs...]): one area library of a game folder
# (quill_<GAME>_<AREA>, globbing src/<GAME>/<AREA>), linked into the interface library
# quill_<GAME> as object files so no component registrar is dropped. DEPS names the areas of the
# same game whose headers it includes; LIBS are further libraries, linked when the build has
# them. An area without sources is an interface library (headers only).
function(quill_game_area game area)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  set(lib quill_${game}_${area})
  if(sources)
    add_library(${lib} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${lib} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${lib} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${lib} ${scope} quill_state quill_engine quill_prefs quill_clock)
  foreach(extra ${ARG_LIBS})
    if(TARGET ${extra})
      target_link_libraries(${lib} ${scope} ${extra})
    endif()
  endforeach()
  foreach(dep ${ARG_DEPS})
    target_link_libraries(${lib} ${scope} quill_${game}_${dep})
  endforeach()
  if(sources)
    target_link_libraries(${lib} PRIVATE fmt::fmt)
    target_sources(quill_${game} INTERFACE $<TARGET_OBJECTS:${lib}>)
  endif()
  target_link_libraries(quill_${game} INTERFACE ${lib})
endfunction()
