# Writes the record target's seeds: every domain fixture once behind each record letter ("a" to
# "z", more than there are records, so every record meets every fixture).
# cmake -DFIXTURES=<dir> -DOUTPUT=<dir> -P make_record_seeds.cmake
file(GLOB_RECURSE fixtures "${FIXTURES}/*/fixtures/*.json")
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
foreach(fixture IN LISTS fixtures)
  get_filename_component(name "${fixture}" NAME_WE)
  file(READ "${fixture}" content)
  foreach(letter IN ITEMS a b c d e f g h i j k l m n o p q r s t u v w x y z)
    file(WRITE "${OUTPUT}/${letter}_${name}.json" "${letter}${content}")
  endforeach()
endforeach()
