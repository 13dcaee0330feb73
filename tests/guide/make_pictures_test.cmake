# One case of the guide's picture step (guide/make_lcd_pictures.cmake), run afresh in WORK:
# EXPECT=fail wants the step to fail, EXPECT=made wants it to succeed with a PNG picture for
# every name of NAMES in WORK/pictures.
#
#   cmake -DMAKE=make_lcd_pictures.cmake -DTOOL=... -DSCRIPT=... -DDATA=... -DWORK=dir
#         -DNAMES=a,b -DEXPECT=fail|made -P make_pictures_test.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DTOOL=${TOOL} -DSCRIPT=${SCRIPT} -DDATA=${DATA}
                        -DSTEPS=${WORK}/steps -DPICTURES=${WORK}/pictures -DNAMES=${NAMES}
                        -P ${MAKE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "fail")
  if(result EQUAL 0)
    message(FATAL_ERROR "the picture step succeeded on ${SCRIPT} with ${NAMES}")
  endif()
  message(STATUS "refused as it should be: ${output}")
  return()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the picture step failed on ${SCRIPT}: ${output}")
endif()
string(REPLACE "," ";" names "${NAMES}")
foreach(name IN LISTS names)
  set(picture ${WORK}/pictures/${name}.png)
  if(NOT EXISTS ${picture})
    message(FATAL_ERROR "no picture ${picture}")
  endif()
  file(READ ${picture} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${picture} is no PNG picture (${signature})")
  endif()
endforeach()
