# The file key. Its Base64 text lives in build/file.key, so that every build type and the content tool share one key.
set(KESTRIX_FILE_KEY "" CACHE STRING "Base64 text of a 32-byte file key; replaces the one in build/file.key")

block()
    set(keyFile ${PROJECT_SOURCE_DIR}/build/file.key)
    if(KESTRIX_FILE_KEY)
        set(key ${KESTRIX_FILE_KEY})
    elseif(EXISTS ${keyFile})
        file(STRINGS ${keyFile} key LIMIT_COUNT 1)
    else()
        execute_process(COMMAND head -c 32 /dev/urandom COMMAND base64
            OUTPUT_VARIABLE key OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
    # Forgotten here, or an old setting of one build type would later overwrite the shared file.
    unset(KESTRIX_FILE_KEY CACHE)

    string(LENGTH "${key}" length)
    if(NOT length EQUAL 44 OR NOT key MATCHES "^[A-Za-z0-9+/]+[AEIMQUYcgkosw048]=$")
        message(FATAL_ERROR "The file key (KESTRIX_FILE_KEY or build/file.key) must be the Base64 text of 32 bytes")
    endif()

    # One source includes the key, so the compile cache still serves all the others.
    set(keySource ${PROJECT_BINARY_DIR}/generated/content/crypto/FileKey.inc)
    file(CONFIGURE OUTPUT ${keyFile} CONTENT "${key}\n")
    file(CONFIGURE OUTPUT ${keySource} CONTENT "\"${key}\"\n")
    file(CHMOD ${keyFile} ${keySource} PERMISSIONS OWNER_READ OWNER_WRITE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${keyFile})
endblock()
