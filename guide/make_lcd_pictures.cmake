# Makes the LCD pictures of one of the guide's key scripts (cmake -P, run by the build):
# the screen tool plays the script on a copy of the guide's station data and writes a picture
# after every step into STEPS; the picture of each "shot <name>" step is then copied to
# PICTURES/<name>.png. Any failure of the tool, or a picture it did not make, fails the build.
#
#   cmake -DTOOL=brelvan-screens -DSCRIPT=x.keys -DDATA=a,b -DSTEPS=dir -DPICTURES=dir
#         -DNAMES=n1,n2 -P make_lcd_pictures.cmake
foreach(variable TOOL SCRIPT DATA STEPS PICTURES NAMES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_lcd_pictures.cmake needs -D${variable}=...")
  endif()
endforeach()
string(REPLACE "," ";" data_files "${DATA}")
string(REPLACE "," ";" names "${NAMES}")

file(REMOVE_RECURSE ${STEPS})
file(MAKE_DIRECTORY ${STEPS}/data ${PICTURES})
file(COPY ${data_files} DESTINATION ${STEPS}/data)
execute_process(COMMAND ${TOOL} --data ${STEPS}/data --out ${STEPS} --scale 2 ${SCRIPT}
                OUTPUT_FILE ${STEPS}/steps.txt ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed on ${SCRIPT} (${result}): ${errors}")
endif()

foreach(name IN LISTS names)
  # The tool names a step's picture "<number>-<name>.png".
  file(GLOB candidates ${STEPS}/*-${name}.png)
  set(found "")
  foreach(candidate IN LISTS candidates)
    get_filename_component(file_name ${candidate} NAME)
    if(file_name MATCHES "^[0-9]+-${name}\\.png$")
      list(APPEND found ${candidate})
    endif()
  endforeach()
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${SCRIPT}: the picture ${name} was made ${count} times, not once")
  endif()
  file(COPY_FILE ${found} ${PICTURES}/${name}.png)
endforeach()
