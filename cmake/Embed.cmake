# Builds text files into a target. In C++: const char* text =
#                                          #include "engine/script/runtime.lua.inc"
#                                          ;
function(embed_text target)
    foreach(source ${ARGN})
        file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
        set(output ${PROJECT_BINARY_DIR}/generated/${name}.inc)
        add_custom_command(OUTPUT ${output} DEPENDS ${source} VERBATIM
            COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
        target_sources(${target} PRIVATE ${output})
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    file(READ ${SOURCE} text)
    file(WRITE ${OUTPUT} "R\"embedded(${text})embedded\"\n")
endif()
