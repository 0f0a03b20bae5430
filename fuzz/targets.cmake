# Libraries each fuzz target links: BRISEL_FUZZ_DEPS_<name>.
set(BRISEL_FUZZ_DEPS_ini_reader brisel_foundation)
set(BRISEL_FUZZ_DEPS_net_string_list brisel_foundation)
set(BRISEL_FUZZ_DEPS_map_file platform_gamemap)
set(BRISEL_FUZZ_DEPS_net_stream brisel_shell brisel_handling brisel_network)
set(BRISEL_FUZZ_DEPS_tessary_map tessary_core)
set(BRISEL_FUZZ_DEPS_firework_text brisel_world)
set(BRISEL_FUZZ_DEPS_terrain_effect brisel_world)
set(BRISEL_FUZZ_DEPS_role_data brisel_world brisel_ui_base)
set(BRISEL_FUZZ_DEPS_game_data platform_dataset)
set(BRISEL_FUZZ_DEPS_view_regions brisel_shell)
set(BRISEL_FUZZ_DEPS_server_list brisel_ui_login)
set(BRISEL_FUZZ_DEPS_battle_play brisel_battle tessary_core)
set(BRISEL_FUZZ_DEPS_talk_text brisel_ui_families brisel_ui_base brisel_battle)
set(BRISEL_FUZZ_DEPS_battle_session brisel_shell brisel_handling brisel_network tessary_core)
# The whole client: the shell's main dialog fed as the demo server leads a
# client in (the demo server's world file and record builders, tests/peer).
set(BRISEL_FUZZ_DEPS_client_session brisel_shell brisel_handling brisel_network tessary_core
    brisel_demo)
set(BRISEL_FUZZ_DEPS_battle_data brisel_shell brisel_handling brisel_network brisel_world tessary_core)
