# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): see packaging/CMakeLists.txt.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_ZOO_FILE_RAW)
    # CPackDeb looks the program up with find_program(FILE_EXECUTABLE file), which keeps a value
    # already in the cache.
    set(FILE_EXECUTABLE "${CPACK_ZOO_FILE_RAW}" CACHE FILEPATH "file, printing names as they are" FORCE)
endif()
