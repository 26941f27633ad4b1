# What the browser build uses in place of the desktop's packages. Header-only libraries are
# put on the include path each by its own folder (never the whole system include folder, whose
# native headers emscripten must not see); SQLite is compiled from its amalgamation, which
# tools/setup brings in with npm.
enable_language(C)
set(PT_WEB ON)
option(PT_WEB_TEST_HOOKS "Let the page read texts and places of scene objects (browser test)" OFF)
set(PT_SQLITE_DIR "${PROJECT_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3"
    CACHE PATH "Folder with sqlite3.c and sqlite3.h")
if(NOT EXISTS "${PT_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "No SQLite amalgamation in ${PT_SQLITE_DIR}: run tools/setup")
endif()

set(PT_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${PT_WEB_HEADERS}")
foreach(folder fmt spdlog nlohmann date tweeny stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/setup")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${PT_WEB_HEADERS}/${folder}" SYMBOLIC)
endforeach()

# What this compiler's C++ library still lacks (coroutines under the standard names,
# floating-point <charconv>, std::bit_cast) comes from small headers of our own. The compiler
# finds the coroutine types in std::experimental, and says so on every routine.
add_compile_options("SHELL:-isystem ${PROJECT_SOURCE_DIR}/web/shim"
  -Wno-deprecated-experimental-coroutine)

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE "${PT_WEB_HEADERS}")
target_compile_definitions(web_headers INTERFACE FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)

# The desktop's package targets, by the same names, so that the engine's folders link alike.
add_library(fmt::fmt ALIAS web_headers)
add_library(spdlog::spdlog ALIAS web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
add_library(date::date ALIAS web_headers)

# The browser keeps the file in memory and copies it to IndexedDB; an exclusive lock lets the
# write-ahead log keep its index in memory, as there is no shared memory to map.
add_library(web_sqlite STATIC "${PT_SQLITE_DIR}/sqlite3.c")
target_include_directories(web_sqlite SYSTEM PUBLIC "${PT_SQLITE_DIR}")
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_DEFAULT_LOCKING_MODE=1
  SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_DEPRECATED SQLITE_DQS=0)
# The program is built at -O2 (the web presets): as fast in a frame as -O3 and a little
# smaller; -Os and -Oz cut a fifth more but cost a third more time a frame. SQLite is built for
# size: a large part of the code, and little of it runs in a frame (a commit of the few keys a
# frame changed).
target_compile_options(web_sqlite PRIVATE -w -Oz)
add_library(SQLite::SQLite3 ALIAS web_sqlite)
