# cmake -DSOURCE=<file or folder> -DDESTINATION=<folder> -P CopyMissing.cmake
# Copies into DESTINATION what it does not have yet, so the built program's catalogue, skins and their
# written-back layouts survive the next build.
if(IS_DIRECTORY "${SOURCE}")
    file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
    set(base "${SOURCE}")
else()
    get_filename_component(base "${SOURCE}" DIRECTORY)
    get_filename_component(files "${SOURCE}" NAME)
endif()
foreach(file IN LISTS files)
    if(NOT EXISTS "${DESTINATION}/${file}")
        get_filename_component(folder "${DESTINATION}/${file}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${base}/${file}" "${DESTINATION}/${file}")
    endif()
endforeach()
