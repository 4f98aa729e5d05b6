# Run by cpack after it has packed (CPACK_POST_BUILD_SCRIPTS; see packaging/CMakeLists.txt).
#
# CPack adds a postinst and a postrm that run ldconfig whenever a shared object lies in a
# folder under /usr/lib. Ours is the web view module, which the program loads by its full path:
# the dynamic linker's cache never holds it, and Debian wants no ldconfig calls in maintainer
# scripts anyway. Those two scripts, when they are exactly CPack's ldconfig boilerplate, are
# taken out and the package packed again; any other script is left alone.
find_program(ZOO_DPKG_DEB dpkg-deb REQUIRED)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree "${CPACK_TOPLEVEL_DIRECTORY}/repack")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND "${ZOO_DPKG_DEB}" --raw-extract "${package}" "${tree}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb could not unpack ${package}")
    endif()

    set(changed FALSE)
    foreach(script postinst postrm)
        set(path "${tree}/DEBIAN/${script}")
        if(NOT EXISTS "${path}")
            continue()
        endif()
        file(READ "${path}" text)
        if(text MATCHES "^#!/bin/sh\n\nset -e\n\nif \\[ \"\\$1\" = \"(configure|remove)\" \\]; then\n\tldconfig\nfi\n?$")
            file(REMOVE "${path}")
            set(changed TRUE)
        elseif(text MATCHES "AppArmor profile")
            # Our own (packaging/postinst, packaging/postrm).
        else()
            message(WARNING "${script} of ${package} is not CPack's ldconfig call: left as it is")
        endif()
    endforeach()

    if(changed)
        execute_process(COMMAND "${ZOO_DPKG_DEB}" --root-owner-group "-Z${CPACK_DEBIAN_COMPRESSION_TYPE}"
                --build "${tree}" "${package}"
            OUTPUT_QUIET RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "dpkg-deb could not pack ${package} again")
        endif()
    endif()
    file(REMOVE_RECURSE "${tree}")
endforeach()
