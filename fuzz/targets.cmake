# Libraries each fuzz target links: BRISEL_FUZZ_DEPS_<name>.
set(BRISEL_FUZZ_DEPS_ini_reader brisel_foundation)
set(BRISEL_FUZZ_DEPS_net_string_list brisel_foundation)
set(BRISEL_FUZZ_DEPS_map_file platform_gamemap)
set(BRISEL_FUZZ_DEPS_net_stream brisel_network)
set(BRISEL_FUZZ_DEPS_tessary_map tessary_core)
