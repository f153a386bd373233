# Units build on the player and master data (and through them on boot); app may have no sources yet.
target_link_libraries(units PUBLIC data boot)
