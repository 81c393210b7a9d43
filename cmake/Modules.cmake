# Helpers that keep the folder layout and the build in step: every source file
# under a module's folder belongs to it, so adding a file never means editing
# a CMakeLists.txt.

# zorbits_module(<name> <dir> [DEPS targets...])
# One library per game subsystem folder (static; shared in the sanitised build), named zb_<name>,
# linking the libraries of the layers below it (DEPS).
function(zorbits_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(zb_${name} ${ZORBITS_LIBRARY_KIND} ${srcs})
  # A library sees only its own folder and those of the libraries it links: its include root
  # holds one link, to its own folder, and the roots of its dependencies come with them. An
  # include of a higher layer's header fails to compile.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
  set(root ${PROJECT_BINARY_DIR}/layers/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${dir} ${root}/${folder} SYMBOLIC)
  target_include_directories(zb_${name} PUBLIC ${root})
  target_link_libraries(zb_${name} PUBLIC zb_engine ${ARG_DEPS})
  zorbits_game_library_rules(zb_${name})
endfunction()

# zorbits_game_library_rules(<target>)
# What the game's own code may not do and tools and tests may: read or write the save store by
# a key's text (the store's functions by text are deprecated there, and deprecation is an error).
function(zorbits_game_library_rules target)
  target_compile_definitions(${target} PRIVATE ZORBITS_GAME_LIBRARY)
  target_compile_options(${target} PRIVATE -Werror=deprecated-declarations)
endfunction()

# zorbits_test_area(<label> [MODULES names...] [MAIN target] [LIBS targets...])
# One GoogleTest executable per tests/<label>/ folder, carrying CTest label <label>. Its main()
# is the game's (the start-up wiring) unless MAIN names another.
function(zorbits_test_area label)
  cmake_parse_arguments(ARG "" "MAIN" "MODULES;LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN zb_test_main_game)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${label}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${label}_tests ${srcs})
  set(mods "")
  foreach(m IN LISTS ARG_MODULES)
    list(APPEND mods zb_${m})
  endforeach()
  target_link_libraries(${label}_tests PRIVATE ${mods})
  target_link_libraries(${label}_tests PRIVATE zb_test_support ${ARG_LIBS} GTest::gtest GTest::gmock ${ARG_MAIN})
  target_include_directories(${label}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  gtest_discover_tests(${label}_tests
    PROPERTIES LABELS ${label}
    ENVIRONMENT "TZ=Asia/Shanghai;ZORBITS_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
