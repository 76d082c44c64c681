/*
 * Shows the size of the held road graph in the inspector, or zeros without one.
 */
#include "platform/nav/NavGraph.h"

#include "platform/core/Inspector.h"

namespace fh {

void NavGraph::Inspect(Inspector& in) {
  in.ReadOnly("nodes", graph ? graph->nodeCount() : 0);
  in.ReadOnly("edges", graph ? graph->edgeCount() : 0);
}

}  // namespace fh
