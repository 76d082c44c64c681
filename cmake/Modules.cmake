# Our compile warnings, the same on every target: FH_WERROR (CI) turns them into errors.
function(fh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 reports an impossible overlapping memcpy inside std::string's operator+ when a
    # literal is added to a temporary string at -O2 ("'" + std::string(x)); nothing in our code
    # copies overlapping memory by hand, so this check only ever fires on that false alarm.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(FH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Records what a target may include for the layer check (cmake/CheckLayers.cmake): the folders
# its files live in, the libraries it links (their folders become includable) and folders no
# other target may include.
function(fh_layer_unit name)
  cmake_parse_arguments(U "" "" "DIRS;LINKS;PRIVATE_DIRS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY FH_LAYER_UNITS ${name})
  set_property(GLOBAL PROPERTY FH_LAYER_DIRS_${name} ${U_DIRS})
  set_property(GLOBAL PROPERTY FH_LAYER_LINKS_${name} ${U_LINKS})
  set_property(GLOBAL PROPERTY FH_LAYER_PRIVATE_${name} ${U_PRIVATE_DIRS})
endfunction()

# fh_module(NAME DIRS dir... [EXCLUDE regex] [PRIVATE_DIRS dir...] [PUBLIC ...] [PRIVATE ...]):
# a static library made of every .cpp below src/DIR. New files are picked up by re-running cmake
# (CONFIGURE_DEPENDS), so adding a file never means editing a list here. PRIVATE_DIRS hold
# headers only this library's own files may include (a back end's library headers stay inside).
function(fh_module name)
  cmake_parse_arguments(M "" "EXCLUDE" "DIRS;PUBLIC;PRIVATE;PRIVATE_DIRS" ${ARGN})
  set(sources)
  set(dirs)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
    list(APPEND dirs src/${dir})
  endforeach()
  if(M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  fh_warnings(${name})
  target_link_libraries(${name} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
  list(TRANSFORM M_PRIVATE_DIRS PREPEND src/)
  fh_layer_unit(${name} DIRS ${dirs} LINKS ${M_PUBLIC} ${M_PRIVATE} PRIVATE_DIRS ${M_PRIVATE_DIRS})
endfunction()

# fh_test_dir(DIR LIBS...): one GoogleTest binary for every test folder.
function(fh_test_dir dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  string(REPLACE "/" "_" flat ${dir})
  set(target test_${flat})
  add_executable(${target} ${found})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  fh_warnings(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  fh_layer_unit(${target} DIRS tests/${dir} LINKS ${ARGN})
  target_compile_definitions(${target} PRIVATE
    FH_SOURCE_DIR="${PROJECT_SOURCE_DIR}" FH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy)
endfunction()

# The layer check: a build step that reads every #include of src/ and tests/ and fails when a
# file includes a folder its library does not link, a library's private folder, or SDL, GL,
# Bullet, SQLite or stb without linking them. It runs again whenever a source file changes.
function(fh_layer_check)
  get_property(units GLOBAL PROPERTY FH_LAYER_UNITS)
  set(map "set(FH_UNITS ${units})\n")
  foreach(unit IN LISTS units)
    foreach(key DIRS LINKS PRIVATE)
      get_property(value GLOBAL PROPERTY FH_LAYER_${key}_${unit})
      string(APPEND map "set(FH_${key}_${unit} \"${value}\")\n")
    endforeach()
  endforeach()
  set(map_file ${PROJECT_BINARY_DIR}/layers.cmake)
  file(CONFIGURE OUTPUT ${map_file} CONTENT "${map}" @ONLY)
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
    ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h)
  set(stamp ${PROJECT_BINARY_DIR}/layers.ok)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFH_ROOT=${PROJECT_SOURCE_DIR} -DFH_MAP=${map_file} -DFH_STAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${checked} ${map_file} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking includes against the layers"
    VERBATIM)
  add_custom_target(fh_layers ALL DEPENDS ${stamp})
endfunction()
