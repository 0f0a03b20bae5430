# Libraries each benchmark links: BRISEL_BENCH_DEPS_<name>.
set(BRISEL_BENCH_DEPS_net_receive brisel_network)
set(BRISEL_BENCH_DEPS_player_set brisel_world brisel_role platform_roleview platform_gfx)
