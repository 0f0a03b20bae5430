# Libraries each benchmark links: BRISEL_BENCH_DEPS_<name>.
set(BRISEL_BENCH_DEPS_net_receive brisel_network)
