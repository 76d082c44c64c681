# Every third-party library comes from Debian's packages (see README.md).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer CONFIG)
find_package(Bullet REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Bullet has no imported target on Debian; wrap it so it reads like the others.
add_library(fh_bullet INTERFACE)
target_include_directories(fh_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(fh_bullet INTERFACE ${BULLET_LIBRARIES})

if(FH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
